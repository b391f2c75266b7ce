// Scheduled tasks: the list and its changes, the run records, the preview of trigger times and
// running a task now as a stream. The stream of task {id} can be held as "schedule-run:{id}".

import type { StreamSteps } from "../control/stream-steps";
import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { openEventStream } from "../http/sse";
import type { Reset } from "./reset";
import { seedRuns, seedTasks, type Run, type Task } from "./schedule-seed";
import { nextTimes } from "./schedule-times";

const TYPES = ["agent_task", "http_monitor"];
const TRIGGERS = ["date", "cron", "interval"];

/** The stored fields of a write, or the text of its refusal. */
function taskFields(body: unknown, withType: boolean): Record<string, unknown> | string {
  if (!isRecord(body)) return "请求须为 JSON 对象";
  if (typeof body.name !== "string" || body.name.trim() === "") return "任务名称不能为空";
  if (withType && !TYPES.includes(String(body.type))) return "任务类型无效";
  if (!TRIGGERS.includes(String(body.trigger_type)) || !isRecord(body.trigger_config)) return "触发配置无效";
  if (!isRecord(body.action_config) || !isRecord(body.notify_config)) return "任务配置无效";
  const fields: Record<string, unknown> = {
    name: body.name,
    trigger_type: body.trigger_type,
    trigger_config: body.trigger_config,
    action_config: body.action_config,
    notify_config: body.notify_config,
    enabled: body.enabled !== false,
  };
  if (withType) fields.type = body.type;
  return fields;
}

function runEvents(task: Task): unknown[] {
  const prompt = isRecord(task.action_config) ? String(task.action_config.prompt ?? task.action_config.url ?? "") : "";
  return [
    { type: "reasoning", content: "…" },
    { type: "tool_start", name: "web_search" },
    { type: "tool_end", name: "web_search" },
    { type: "text", content: `${task.name}：` },
    { type: "text", content: `已完成「${prompt}」` },
  ];
}

export function addScheduleRoutes(router: Router, steps: StreamSteps): Reset {
  let tasks = seedTasks();
  let runs = seedRuns();
  let counter = 0;
  const task = (id: string | undefined) => tasks.find((t) => t.id === id);

  router.add("GET", "/api/schedules", ({ res }) => sendJson(res, 200, { items: tasks }));

  router.add("POST", "/api/schedules", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const fields = taskFields(body.value, true);
    if (typeof fields === "string") return sendError(res, 422, fields);
    const created: Task = { ...fields, id: `s-${++counter}`, name: String(fields.name), enabled: fields.enabled === true, last_status: null, next_run_at: null, last_run_at: null };
    tasks.push(created);
    sendJson(res, 200, created);
  });

  router.add("PUT", "/api/schedules/{id}", async ({ req, res, params }) => {
    const found = task(params.id);
    if (!found) return sendError(res, 404, "任务不存在");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const fields = taskFields(body.value, false);
    if (typeof fields === "string") return sendError(res, 422, fields);
    Object.assign(found, fields);
    sendJson(res, 200, found);
  });

  router.add("DELETE", "/api/schedules/{id}", ({ res, params }) => {
    if (!task(params.id)) return sendError(res, 404, "任务不存在");
    tasks = tasks.filter((t) => t.id !== params.id);
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/api/schedules/{id}/toggle", ({ res, params }) => {
    const found = task(params.id);
    if (!found) return sendError(res, 404, "任务不存在");
    found.enabled = !found.enabled;
    sendJson(res, 200, found);
  });

  router.add("GET", "/api/schedules/{id}/runs", ({ res, params }) => {
    if (!task(params.id)) return sendError(res, 404, "任务不存在");
    sendJson(res, 200, { items: runs[params.id ?? ""] ?? [] });
  });

  router.add("POST", "/api/schedules/preview", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const request = isRecord(body.value) ? body.value : {};
    const times = nextTimes(request.trigger_type, isRecord(request.trigger_config) ? request.trigger_config : {});
    if (!times) return sendError(res, 422, "触发配置无效");
    sendJson(res, 200, { times });
  });

  // The run goes on to its end on the server when the page stops reading.
  router.add("POST", "/api/schedules/{id}/run-stream", async ({ res, params }) => {
    const found = task(params.id);
    if (!found) return sendError(res, 404, "任务不存在");
    const started = new Date().toISOString().slice(0, 19);
    const stream = openEventStream(res);
    let output = "";
    for (const event of runEvents(found)) {
      await steps.pass(`schedule-run:${found.id}`);
      if (isRecord(event) && event.type === "text") output += String(event.content);
      if (!res.destroyed) stream.send(event);
    }
    const run: Run = { id: `r-${++counter}`, status: "success", started_at: started, summary: output, elapsed_ms: 1200, detail: output };
    runs = { ...runs, [found.id]: [run, ...(runs[found.id] ?? [])] };
    Object.assign(found, { last_status: "success", last_run_at: started });
    if (!res.destroyed) stream.end();
  });

  return () => {
    tasks = seedTasks();
    runs = seedRuns();
  };
}
