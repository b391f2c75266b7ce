// The messaging channel accounts: the list the sidebar and the Channels page read, adding,
// switching and deleting, and the WeChat QR sign-in stream.
//
// Sign-ins go by turn after each reset: the first one's code expires, the second is scanned and
// confirmed, later ones are refused. Every event waits for a step while "wechat-login" is held.

import type { ServerResponse } from "node:http";
import type { StreamSteps } from "../control/stream-steps";
import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { openEventStream } from "../http/sse";
import type { Reset } from "./reset";

export const LOGIN_STREAM = "wechat-login";

type Channel = { id: string; type: string; name: string; enabled: boolean; config: Record<string, string>; created_at: string };

const seedChannels = (): Channel[] => [
  { id: "ch-wechat", type: "wechat", name: "微信助手", enabled: true, config: { api_base_url: "https://ilink.example.com", token: "wx-bot-token-1", ilink_bot_id: "bot-7788" }, created_at: "2026-11-02T08:00:00Z" },
  { id: "ch-slack", type: "slack", name: "Slack", enabled: false, config: {}, created_at: "2026-11-05T08:00:00Z" },
  { id: "ch-wecom-01", type: "enterprise_wechat", name: "企业助手", enabled: true, config: { corp_id: "ww1234", agent_id: "1000002", secret: "wecom-secret-value" }, created_at: "2026-11-10T08:00:00Z" },
  { id: "ch-ding-001", type: "dingtalk", name: "研发群机器人", enabled: true, config: { app_key: "ding-app-key", app_secret: "ding-secret", robot_code: "robot-1" }, created_at: "2026-11-12T08:00:00Z" },
];

function signInEvents(turn: number): unknown[] {
  const qr = { type: "qr", url: `https://login.example.com/qr?code=standin-${turn}` };
  if (turn === 1) return [qr, { type: "expired" }];
  if (turn === 2) return [qr, { type: "scaned" }, { type: "confirmed", name: "", baseurl: "https://ilink.example.com", bot_token: "wx-new-token", ilink_bot_id: "bot-9900" }];
  return [qr, { type: "error", msg: "登录被拒绝" }];
}

async function playSignIn(res: ServerResponse, turn: number, steps: StreamSteps): Promise<void> {
  const stream = openEventStream(res);
  for (const event of signInEvents(turn)) {
    await steps.pass(LOGIN_STREAM);
    if (res.destroyed) return;
    stream.send(event);
  }
  // The page closes the source on the last event; the answer stays open until then.
  await new Promise((done) => res.once("close", done));
}

export function addChannelRoutes(router: Router, steps: StreamSteps): Reset {
  let channels = seedChannels();
  let signIns = 0;
  let counter = 0;
  const channel = (id: string | undefined) => channels.find((c) => c.id === id);

  router.add("GET", "/api/channels", ({ res }) => sendJson(res, 200, { items: channels }));

  router.add("POST", "/api/channels", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const record = isRecord(body.value) ? body.value : {};
    if (typeof record.name !== "string" || !record.name.trim() || typeof record.type !== "string") return sendError(res, 422, "名称和类型不能为空");
    const config = isRecord(record.config) ? Object.fromEntries(Object.entries(record.config).map(([key, value]) => [key, String(value)])) : {};
    const created: Channel = { id: `ch-${Date.now().toString(36)}${++counter}`, type: record.type, name: record.name, enabled: record.enabled !== false, config, created_at: new Date().toISOString() };
    channels.push(created);
    sendJson(res, 200, created);
  });

  router.add("POST", "/api/channels/{id}/toggle", ({ res, params }) => {
    const found = channel(params.id);
    if (!found) return sendError(res, 404, "账号不存在");
    found.enabled = !found.enabled;
    sendJson(res, 200, found);
  });

  router.add("DELETE", "/api/channels/{id}", ({ res, params }) => {
    if (!channel(params.id)) return sendError(res, 404, "账号不存在");
    channels = channels.filter((c) => c.id !== params.id);
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/api/channels/wechat/login-stream", ({ res }) => playSignIn(res, ++signIns, steps));

  return () => {
    channels = seedChannels();
    signIns = 0;
  };
}
