import { readJsonBody } from "../http/body";
import { sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { RequestLog } from "../request-log";
import type { Reset } from "../routes/reset";
import { parseScript, type ScriptTable } from "./script-table";
import type { StepAction, StreamSteps } from "./stream-steps";

export interface ControlDeps {
  scripts: ScriptTable;
  log: RequestLog;
  resetData: Reset;
  steps: StreamSteps;
}

const STEP_ACTIONS: readonly StepAction[] = ["hold", "step", "release"];

/** Routes for tests: script answers, reset everything, read the recent requests. */
export function addControlRoutes(router: Router, { scripts, log, resetData, steps }: ControlDeps): void {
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
    steps.reset();
    resetData();
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/__control/stream", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { name, action } = (body.value ?? {}) as { name?: unknown; action?: unknown };
    if (typeof name !== "string" || !STEP_ACTIONS.includes(action as StepAction)) {
      return sendError(res, 400, "name is a text, action one of hold, step, release");
    }
    steps.apply(name, action as StepAction);
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/__control/log", ({ res }) => sendJson(res, 200, { items: log.entries() }));
}
