import { STATUS_CODES, type IncomingMessage, type ServerResponse } from "node:http";
import { setTimeout as sleep } from "node:timers/promises";
import type { ServerConfig } from "./config";
import { addControlRoutes } from "./control/control-routes";
import { ScriptTable, type Script } from "./control/script-table";
import { StreamSteps } from "./control/stream-steps";
import { refusalOf } from "./http/caller";
import { CorsPolicy } from "./http/cors";
import { sendError, sendJson, sendText } from "./http/json";
import { Router } from "./http/router";
import { createUpgradeListener, type UpgradeHandler, type UpgradeListener } from "./http/upgrade";
import { RequestLog } from "./request-log";
import { addApiRoutes } from "./routes";

const CONTROL_PREFIX = "/__control/";

function isLoopback(address: string | undefined): boolean {
  return address === "::1" || /^(::ffff:)?127\./.test(address ?? "");
}

function sendScripted(res: ServerResponse, status: number, body: unknown): void {
  if (status === 204) {
    res.writeHead(204);
    res.end();
  } else if (typeof body === "string") {
    sendText(res, status, body);
  } else {
    sendJson(res, status, body === undefined ? { detail: STATUS_CODES[status] ?? "Error" } : body);
  }
}

export type RequestListener = (req: IncomingMessage, res: ServerResponse) => void;

export interface App {
  request: RequestListener;
  upgrade: UpgradeListener;
}

/**
 * The whole request pipeline: log, CORS, the Host and Origin checks, control routes, scripted
 * answers, then the /api/ routes; and the WebSocket upgrades, checked the same way.
 */
export function createApp(config: ServerConfig): App {
  const cors = new CorsPolicy(config.extraOrigins);
  const log = new RequestLog();
  const scripts = new ScriptTable();
  const api = new Router();
  const steps = new StreamSteps();
  // Socket routes, such as the terminal, are added to their own router.
  const sockets = new Router<UpgradeHandler>();
  const resetData = addApiRoutes(api, steps, sockets, config.terminalShell);
  const control = new Router();
  if (config.controlEnabled) addControlRoutes(control, { scripts, log, resetData, steps });

  async function handle(req: IncomingMessage, res: ServerResponse): Promise<void> {
    const method = req.method ?? "GET";
    const url = new URL(req.url ?? "/", "http://localhost");
    const path = url.pathname;
    const isControl = config.controlEnabled && path.startsWith(CONTROL_PREFIX);
    log.track(method, path, res, !isControl);
    cors.apply(req, res);
    const refusal = refusalOf(req, cors);
    if (refusal) return sendError(res, refusal.status, refusal.detail);

    if (isControl) {
      if (!isLoopback(req.socket.remoteAddress)) return sendError(res, 403);
      return dispatch(control, method, url, req, res, null);
    }
    if (method === "OPTIONS" && path.startsWith("/api/")) return cors.answerPreflight(req, res);
    return dispatch(api, method, url, req, res, scripts);
  }

  async function dispatch(
    router: Router,
    method: string,
    url: URL,
    req: IncomingMessage,
    res: ServerResponse,
    scriptTable: ScriptTable | null,
  ): Promise<void> {
    const found = router.lookup(method, url.pathname);
    const script: Script | null =
      scriptTable?.take(method, url.pathname, found.kind === "not-found" ? null : found.pattern) ?? null;
    if (script) {
      await sleep(script.delayMs);
      if (script.status !== undefined) return sendScripted(res, script.status, script.body);
    }
    switch (found.kind) {
      case "not-found":
        return sendError(res, 404);
      case "method-not-allowed":
        res.setHeader("Allow", found.allow.join(", "));
        return sendError(res, 405);
      case "found":
        return found.handler({ req, res, url, params: found.params });
    }
  }

  const request: RequestListener = (req, res) => {
    handle(req, res).catch((error: unknown) => {
      process.stderr.write(`${req.method} ${req.url} failed: ${error instanceof Error ? error.stack : String(error)}\n`);
      if (!res.headersSent) sendError(res, 500);
      else res.destroy();
    });
  };
  return { request, upgrade: createUpgradeListener(cors, sockets) };
}
