import { readJsonBody } from "../http/body";
import { sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { RequestLog } from "../request-log";
import type { Reset } from "../routes/reset";
import { parseScript, type ScriptTable } from "./script-table";

export interface ControlDeps {
  scripts: ScriptTable;
  log: RequestLog;
  resetData: Reset;
}

/** Routes for tests: script answers, reset everything, read the recent requests. */
export function addControlRoutes(router: Router, { scripts, log, resetData }: ControlDeps): void {
  router.add("POST", "/__control/script", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const script = parseScript(body.value);
    if (!script.ok) return sendError(res, 400, script.error);
    scripts.add(script.value);
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/__control/reset", ({ res }) => {
    scripts.clear();
    log.clear();
    resetData();
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/__control/log", ({ res }) => sendJson(res, 200, { items: log.entries() }));
}
