// Article writing: the state saved per conversation, the image models, the
// generated pictures and the zip of a conversation's pictures.

import type { ServerResponse } from "node:http";
import { zipSync, type Zippable } from "fflate";
import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";
import { DEFAULT_IMAGE_SIZE, IMAGE_ROUTE, IMAGE_SIZES, ImageStore, type GeneratedImage } from "./wechat-images";

const IMAGE_MODELS = ["flux-schnell", "qwen-image"];

function sendBytes(res: ServerResponse, type: string, bytes: Uint8Array, headers: Record<string, string> = {}): void {
  res.writeHead(200, { "Content-Type": type, "Content-Length": bytes.length, ...headers });
  res.end(bytes);
}

/** The pictures the saved cards of a conversation show. */
function shownImages(state: unknown, images: ImageStore): GeneratedImage[] {
  const cards = isRecord(state) && isRecord(state.cards) ? Object.values(state.cards) : [];
  return cards.flatMap((card) => {
    if (!isRecord(card) || card.deleted === true || typeof card.path !== "string") return [];
    const image = images.byFilePath(card.path);
    return image ? [image] : [];
  });
}

export function addWechatRoutes(router: Router): Reset {
  const states = new Map<string, unknown>();
  const images = new ImageStore();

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

  router.add("POST", "/api/wechat/generate-image", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { prompt, model, size } = isRecord(body.value) ? body.value : {};
    if (typeof prompt !== "string" || prompt.trim() === "") return sendError(res, 400, "提示词不能为空");
    if (typeof model !== "string" || !IMAGE_MODELS.includes(model)) return sendError(res, 400, "未知的生图模型");
    const chosenSize = typeof size === "string" && size !== "" ? size : DEFAULT_IMAGE_SIZE;
    if (!(chosenSize in IMAGE_SIZES)) return sendError(res, 400, "不支持的图片尺寸");
    const { url, path } = images.generate(prompt, chosenSize);
    sendJson(res, 200, { url, path });
  });

  router.add("GET", `${IMAGE_ROUTE}/{name}`, ({ res, params }) => {
    const image = images.byName(params.name ?? "");
    if (!image) return sendError(res, 404, "图片不存在");
    sendBytes(res, "image/png", image.bytes);
  });

  router.add("POST", "/api/wechat/delete-image", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const path = isRecord(body.value) ? body.value.path : undefined;
    if (typeof path !== "string") return sendError(res, 422, "path 须为文本");
    images.delete(path);
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/api/wechat/{id}/images-zip", ({ res, params }) => {
    const files: Zippable = {};
    for (const image of shownImages(states.get(params.id ?? ""), images)) files[image.name] = [image.bytes, { level: 0 }];
    sendBytes(res, "application/zip", zipSync(files), {
      "Content-Disposition": 'attachment; filename="wechat-images.zip"',
    });
  });

  return () => {
    states.clear();
    images.clear();
  };
}
