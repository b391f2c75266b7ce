// The agent's browser: its settings, whether a browser answers on the debugging port, and the
// launch. The stand-in's browser answers once it has been launched.

import { readJsonBody } from "../http/body";
import { isRecord, sendJson, sendText } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";

interface BrowserConfig {
  enabled: boolean;
  host: string;
  port: number;
}

const seedConfig = (): BrowserConfig => ({ enabled: true, host: "127.0.0.1", port: 9222 });

function configOf(body: unknown): BrowserConfig | string {
  if (!isRecord(body)) return "配置须为 JSON 对象";
  const { enabled, host, port } = body;
  if (typeof enabled !== "boolean" || typeof host !== "string" || !host.trim()) return "配置无效";
  if (typeof port !== "number" || !Number.isInteger(port) || port < 1 || port > 65535) return "端口须在 1 到 65535 之间";
  return { enabled, host: host.trim(), port };
}

export function addBrowserRoutes(router: Router): Reset {
  let config = seedConfig();
  let launched = false;

  router.add("GET", "/api/browser/config", ({ res }) => sendJson(res, 200, config));

  router.add("PUT", "/api/browser/config", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendText(res, body.status, body.error);
    const next = configOf(body.value);
    if (typeof next === "string") return sendText(res, 422, next);
    config = next;
    sendJson(res, 200, config);
  });

  router.add("GET", "/api/browser/status", ({ res }) =>
    sendJson(res, 200, launched ? { connected: true, browser: "Chrome/131.0", reason: "" } : { connected: false, browser: "", reason: `${config.host}:${config.port} 无响应` }),
  );

  router.add("POST", "/api/browser/launch", ({ res }) => {
    launched = true;
    sendJson(res, 200, { ok: true, port: config.port, error: "" });
  });

  return () => {
    config = seedConfig();
    launched = false;
  };
}
