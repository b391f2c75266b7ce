import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";

const SEED: ReadonlyArray<readonly [string, string]> = [
  ["CHAT_FONT_SIZE", "14"],
  ["UI_SCALE", "100"],
];

/** Server settings, kept in memory as texts in the order they were first set. */
export function addSettingsRoutes(router: Router): Reset {
  const settings = new Map<string, string>(SEED);

  router.add("GET", "/api/settings", ({ res }) => {
    sendJson(res, 200, { items: [...settings].map(([key, value]) => ({ key, value })) });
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
    for (const [key, value] of SEED) settings.set(key, value);
  };
}
