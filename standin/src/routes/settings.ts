import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";
import { SETTING_SEEDS } from "./settings-table";

const seedValues = () => new Map(SETTING_SEEDS.map((seed) => [seed.key, seed.value]));
const describedBy = new Map(SETTING_SEEDS.map(({ key, type, description, default: fallback }) => [key, { type, description, default: fallback }]));

/** Server settings, kept in memory as texts in the order they were first set. */
export function addSettingsRoutes(router: Router): Reset {
  const settings = seedValues();

  router.add("GET", "/api/settings", ({ res }) => {
    const items = [...settings].map(([key, value]) => ({ key, value, ...(describedBy.get(key) ?? { type: "str" }) }));
    sendJson(res, 200, { items });
  });

  router.add("PUT", "/api/settings/{key}", async ({ req, res, params }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const value = isRecord(body.value) ? body.value.value : undefined;
    if (typeof value !== "string") return sendError(res, 422, "value must be a text");
    const key = params.key ?? "";
    settings.set(key, value);
    sendJson(res, 200, { key, value });
  });

  return () => {
    settings.clear();
    for (const [key, value] of seedValues()) settings.set(key, value);
  };
}
