// The article-writing state saved per conversation, and the image models.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";

const IMAGE_MODELS = ["flux-schnell", "qwen-image"];

export function addWechatRoutes(router: Router): Reset {
  const states = new Map<string, unknown>();

  router.add("GET", "/api/wechat/image-models", ({ res }) => sendJson(res, 200, { models: IMAGE_MODELS }));

  router.add("GET", "/api/wechat/{id}/state", ({ res, params }) => {
    sendJson(res, 200, states.get(params.id ?? "") ?? {});
  });

  // The page sends the state as a JSON text; it is kept parsed, as the GET answers it.
  router.add("PUT", "/api/wechat/{id}/state", async ({ req, res, params }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const state = isRecord(body.value) ? body.value.state : undefined;
    if (typeof state !== "string") return sendError(res, 422, "state 须为 JSON 文本");
    let parsed: unknown;
    try {
      parsed = JSON.parse(state);
    } catch {
      return sendError(res, 422, "state 不是合法的 JSON");
    }
    if (!isRecord(parsed)) return sendError(res, 422, "state 须为 JSON 对象");
    states.set(params.id ?? "", parsed);
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/api/wechat/delete-image", ({ res }) => sendJson(res, 200, { ok: true }));

  return () => states.clear();
}
