// Webhook presets of notifications, and the test send. The stand-in sends nothing: an address
// that parses as https succeeds unless it holds "fail".

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";

const TYPES = ["dingtalk", "wecom", "feishu", "telegram", "custom"];

type Preset = Record<string, unknown> & { id: string };

const seedPresets = (): Preset[] => [
  { id: "w-ding", name: "钉钉监控群", type: "dingtalk", url: "https://oapi.dingtalk.com/robot/send?access_token=abc", secret: "SECdemo", headers: {}, body_template: "", created_at: "2026-11-20T08:00:00Z" },
  { id: "w-tg", name: "TG 通知", type: "telegram", url: "https://api.telegram.org/bot123456:ABCdef/sendMessage", secret: "-1001234567890", headers: {}, body_template: "" },
  { id: "w-raw", name: "内网接口", type: "custom", url: "not a url but a very long text of an address", secret: "", headers: { Authorization: "Bearer x" }, body_template: "", created_at: "2026-11-21T08:00:00Z" },
];

function presetFields(body: unknown): Record<string, unknown> | string {
  if (!isRecord(body) || typeof body.name !== "string" || !body.name.trim()) return "名称不能为空";
  if (!TYPES.includes(String(body.type))) return "类型无效";
  if (typeof body.url !== "string" || !body.url.trim()) return "地址不能为空";
  return {
    name: body.name,
    type: body.type,
    url: body.url,
    secret: typeof body.secret === "string" ? body.secret : "",
    headers: isRecord(body.headers) ? body.headers : {},
    body_template: typeof body.body_template === "string" ? body.body_template : "",
  };
}

function testResult(url: unknown): { ok: boolean; detail: string } {
  try {
    const parsed = new URL(String(url));
    if (parsed.protocol !== "https:") return { ok: false, detail: "只支持 https 地址" };
    return String(url).includes("fail") ? { ok: false, detail: "对方返回 400" } : { ok: true, detail: "HTTP 200" };
  } catch {
    return { ok: false, detail: "地址无效" };
  }
}

export function addWebhookRoutes(router: Router): Reset {
  let presets = seedPresets();
  let counter = 0;
  const preset = (id: string | undefined) => presets.find((p) => p.id === id);

  router.add("GET", "/api/webhooks", ({ res }) => sendJson(res, 200, { items: presets }));

  router.add("POST", "/api/webhooks", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const fields = presetFields(body.value);
    if (typeof fields === "string") return sendError(res, 422, fields);
    const created: Preset = { ...fields, id: `w-${++counter}`, created_at: new Date().toISOString() };
    presets.push(created);
    sendJson(res, 200, created);
  });

  router.add("PUT", "/api/webhooks/{id}", async ({ req, res, params }) => {
    const found = preset(params.id);
    if (!found) return sendError(res, 404, "预设不存在");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const fields = presetFields(body.value);
    if (typeof fields === "string") return sendError(res, 422, fields);
    Object.assign(found, fields);
    sendJson(res, 200, found);
  });

  router.add("DELETE", "/api/webhooks/{id}", ({ res, params }) => {
    if (!preset(params.id)) return sendError(res, 404, "预设不存在");
    presets = presets.filter((p) => p.id !== params.id);
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/api/notify/test", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    sendJson(res, 200, testResult(isRecord(body.value) ? body.value.webhook_url : undefined));
  });

  return () => {
    presets = seedPresets();
  };
}
