// The model providers, as the pages list them.

import { sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { GROUPS as MODEL_GROUPS, START as START_MODEL } from "./models";

/** Every provider of the model catalogue with its models; the starting provider is the active one. */
export const providerCatalogue = () =>
  MODEL_GROUPS.map((group) => ({
    id: group.provider,
    name: group.name,
    enabled: true,
    active: group.provider === START_MODEL.provider,
    current_model: group.models[0]?.id ?? "",
    models: group.models.map((model) => model.id),
  }));

export function addProviderRoutes(router: Router): void {
  router.add("GET", "/api/providers", ({ res, url }) => {
    if (url.searchParams.get("view") !== "models") return sendError(res, 422, "不支持的 view");
    sendJson(res, 200, { items: providerCatalogue() });
  });
}
