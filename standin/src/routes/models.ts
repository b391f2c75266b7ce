// The model catalogue and the current model.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";

export const GROUPS = [
  {
    provider: "deepseek",
    name: "DeepSeek",
    models: [
      { id: "deepseek-chat", context_window: 65536 },
      { id: "deepseek-reasoner", context_window: 65536 },
    ],
  },
  {
    provider: "qwen",
    name: "通义千问",
    models: [
      { id: "qwen-max", multimodal: false, context_window: 32768 },
      { id: "qwen-vl-plus", multimodal: true, context_window: 8192 },
    ],
  },
  {
    provider: "openrouter",
    name: "OpenRouter",
    models: [{ id: "meta-llama/llama-3.1-8b-instruct:free", context_window: 131072 }],
  },
] as const;

export const START = { model: "deepseek-chat", provider: "deepseek" };

const offers = (model: string, provider: string) =>
  GROUPS.some((group) => group.provider === provider && group.models.some((m) => m.id === model));

/** Another table of models that a choice may name, told of each choice made. */
export interface ModelChoices {
  offers(model: string, provider: string): boolean;
  choose(model: string, provider: string): void;
}

export function addModelRoutes(router: Router, choices?: ModelChoices): Reset {
  let current = { ...START };

  router.add("GET", "/api/models", ({ res }) => {
    sendJson(res, 200, { groups: GROUPS, current: current.model, current_provider: current.provider });
  });

  router.add("POST", "/api/model", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { model, provider } = isRecord(body.value) ? body.value : {};
    if (typeof model !== "string" || typeof provider !== "string") {
      return sendError(res, 422, "model 和 provider 须为文本");
    }
    if (!offers(model, provider) && !choices?.offers(model, provider)) return sendError(res, 404, "没有这个模型");
    current = { model, provider };
    choices?.choose(model, provider);
    sendJson(res, 200, { ok: true });
  });

  return () => {
    current = { ...START };
  };
}
