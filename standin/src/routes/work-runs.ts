// Coding-agent runs of Work requirements: the runtimes and agents, the scripted run stream,
// and the stored runs and their events.
//
// A run plays a short script. A prompt holding "[hold]" waits after its first events until it
// is cancelled; one holding "[detach]" finishes on the server but leaves its stream open. Each
// event of a run passes the stream gate "work-run:" + requirement id, which tests may hold.

import { paceFactorOf } from "../agent/pace";
import type { StreamSteps } from "../control/stream-steps";
import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { openEventStream } from "../http/sse";
import { RUNTIMES } from "./runtime";
import { seedEvents, seedRuns, type WorkRecord } from "./work-seed";

type WorkEvent = Record<string, unknown>;

const AGENTS = [{ id: "agent-dev", name: "开发助手", provider_id: "deepseek", model: "deepseek-reasoner" }];

const STEP_MS = 250;

export interface WorkRunHooks {
  requirement(id: string | undefined): WorkRecord | undefined;
  setStatus(id: string, status: string): void;
}

export interface WorkRunTable {
  reset(): void;
}

const text = (body: Record<string, unknown>, key: string) => (typeof body[key] === "string" ? (body[key] as string) : "");

function positive(value: string | null, fallback: number): number {
  const number = Number(value);
  return Number.isInteger(number) && number > 0 ? number : fallback;
}

/** The script of one run: the events to play, in order, after its start. */
function scriptOf(prompt: string, backend: string): WorkEvent[] {
  return [
    { type: "work_codex_status", status: "thinking" },
    { type: "work_codex_item", phase: "started", item_type: "commandExecution", command: "npm test", output: "" },
    { type: "work_codex_item", phase: "completed", item_type: "commandExecution", command: "npm test", output: "3 passed" },
    { type: "work_codex_file_change", kind: "add", path: "src/feature.ts", diff: "+++ b/src/feature.ts\n+export const feature = 1;\n+export const more = 2;" },
    { type: "work_codex_file_change", kind: "update", path: "src/app.ts", diff: "--- a/src/app.ts\n+++ b/src/app.ts\n@@ -1 +1 @@\n-old\n+new" },
    { type: "work_codex_text", content: `已完成：${prompt.slice(0, 40)}` },
    { type: "work_codex_text", content: `\n\n使用的执行环境：${backend}` },
  ];
}

export function addWorkRunRoutes(router: Router, hooks: WorkRunHooks, steps: StreamSteps): WorkRunTable {
  const pace = paceFactorOf(process.env);
  let runs = seedRuns();
  let events = seedEvents();
  const cancels = new Map<string, () => void>();
  let counter = 0;

  const run = (id: string | undefined) => runs.find((r) => r.id === id);
  const runsOf = (requirementId: string) => runs.filter((r) => r.requirement_id === requirementId);
  const store = (runId: string, event: WorkEvent) => {
    const list = (events[runId] ??= []);
    list.push({ ...event, seq: list.length + 1 });
  };
  const finish = (found: WorkRecord, status: string) => {
    if (found.status !== "running") return;
    Object.assign(found, { status, finished_at: new Date().toISOString() });
    hooks.setStatus(String(found.requirement_id), status);
  };

  router.add("GET", "/api/work/runtimes", ({ res }) => sendJson(res, 200, { items: RUNTIMES }));
  router.add("POST", "/api/work/runtimes/scan", ({ res }) => sendJson(res, 200, { items: RUNTIMES }));
  router.add("GET", "/api/work/agents", ({ res }) => sendJson(res, 200, { items: AGENTS }));

  router.add("GET", "/api/work/requirements/{id}/runs", ({ res, params }) => {
    sendJson(res, 200, { items: runsOf(params.id ?? "") });
  });

  router.add("GET", "/api/work/requirements/{id}/activities", ({ res, params, url }) => {
    const chosen = runsOf(params.id ?? "").slice(0, positive(url.searchParams.get("run_limit"), 20));
    const eventLimit = positive(url.searchParams.get("event_limit"), 40);
    const items = chosen.map((r) => ({ run: r, events: (events[r.id] ?? []).slice(-eventLimit) }));
    sendJson(res, 200, { runs: chosen, items });
  });

  router.add("GET", "/api/work/runs/{id}/events", ({ res, params, url }) => {
    const found = run(params.id);
    if (!found) return sendError(res, 404, "运行不存在");
    const all = events[found.id] ?? [];
    const limit = positive(url.searchParams.get("limit"), all.length);
    const offset = positive(url.searchParams.get("offset"), 0);
    // Pages count back from the newest event: offset 0 is the newest page.
    const end = Math.max(0, all.length - offset);
    sendJson(res, 200, { events: all.slice(Math.max(0, end - limit), end), total: all.length, run: found });
  });

  router.add("POST", "/api/work/runs/{id}/cancel", ({ res, params }) => {
    const found = run(params.id);
    if (!found) return sendError(res, 404, "运行不存在");
    cancels.get(found.id)?.();
    sendJson(res, 200, { run: found });
  });

  router.add("POST", "/api/work/codex/events", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const request = isRecord(body.value) ? body.value : {};
    const requirementId = text(request, "requirement_id");
    if (!hooks.requirement(requirementId)) return sendError(res, 404, "需求不存在");
    const prompt = text(request, "prompt");
    const backend = text(request, "backend") || "korvel";
    const resumed = text(request, "resume_thread_id");
    const previous = runsOf(requirementId).find((r) => typeof r.revision_number === "number");
    const created: WorkRecord = {
      id: `run-${Date.now().toString(36)}-${++counter}`,
      requirement_id: requirementId,
      status: "running",
      backend,
      model: text(request, "model"),
      thread_id: resumed || `th-${counter}`,
      started_at: new Date().toISOString(),
      finished_at: "",
      revision_number: ((previous?.revision_number as number | undefined) ?? 0) + 1,
      usage_json: JSON.stringify({ input_tokens: 800, output_tokens: 200, duration_ms: 4200, num_turns: 2 }),
      prompt,
      cwd: text(request, "cwd"),
      sandbox: text(request, "sandbox"),
    };
    runs.unshift(created);
    hooks.setStatus(requirementId, "running");

    const stream = openEventStream(res);
    let open = true;
    let timer: NodeJS.Timeout | undefined;
    let wake: (() => void) | undefined;
    const close = () => {
      if (!open) return;
      open = false;
      clearTimeout(timer);
      wake?.();
      cancels.delete(created.id);
    };
    const emit = (event: WorkEvent) => {
      const stamped = { ...event, ts: Math.floor(Date.now() / 1000) };
      store(created.id, stamped);
      if (open) stream.send(stamped);
    };
    const pause = (ms: number) =>
      new Promise<void>((done) => {
        wake = done;
        timer = setTimeout(done, ms * pace);
      });
    const holdUntilClosed = () => new Promise<void>((done) => (wake = done));

    cancels.set(created.id, () => {
      finish(created, "cancelled");
      emit({ type: "work_codex_done", status: "cancelled" });
      if (open) stream.end();
      close();
    });
    res.on("close", close);

    stream.send({ type: "work_codex_start", backend });
    stream.send({ type: "work_codex_run_started", run_id: created.id });
    store(created.id, { type: "work_codex_start", backend, ts: Math.floor(Date.now() / 1000) });
    for (const event of scriptOf(prompt, backend)) {
      await pause(STEP_MS);
      await steps.pass(`work-run:${requirementId}`);
      if (!open) return;
      emit(event);
      if (prompt.includes("[hold]") && event.type === "work_codex_status") await holdUntilClosed();
      if (!open) return;
    }
    emit({ type: "work_codex_revision", revision_number: created.revision_number });
    emit({ type: "work_codex_done", status: "success" });
    finish(created, "done");
    if (prompt.includes("[detach]")) return;
    stream.send({ type: "stream_end" });
    stream.end();
    close();
  });

  return {
    reset() {
      for (const cancel of [...cancels.values()]) cancel();
      runs = seedRuns();
      events = seedEvents();
    },
  };
}
