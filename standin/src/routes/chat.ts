// The chat of the scripted agent: sending a message with its answer stream,
// re-attaching to a run, cancelling, answering questions, the stored history,
// and which conversations are running.

import type { AgentRun, RunListener } from "../agent/run";
import type { ChatRuns } from "../agent/runs";
import { MIB, readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { RouteContext, Router } from "../http/router";
import { openEventStream } from "../http/sse";
import type { Reset } from "./reset";
import type { ThreadTable } from "./thread-table";

const DEFAULT_PAGE = 24;
/** A message carries up to five converted documents of 2 MiB each, and images as data URLs. */
const CHAT_BODY_LIMIT = 32 * MIB;

interface ChatRequest {
  threadId: string;
  message: string;
  attachments: unknown[];
}

type Parsed = { ok: true; value: ChatRequest } | { ok: false; problems: string[] };

function parseChatRequest(body: unknown): Parsed {
  if (!isRecord(body)) return { ok: false, problems: ["请求体必须是 JSON 对象"] };
  const problems: string[] = [];
  if (typeof body.thread_id !== "string" || body.thread_id === "") problems.push("thread_id 不能为空");
  if (typeof body.message !== "string") problems.push("message 必须是文本");
  if (problems.length > 0) return { ok: false, problems };
  const attachments = Array.isArray(body.attachments) ? body.attachments : [];
  return { ok: true, value: { threadId: body.thread_id as string, message: body.message as string, attachments } };
}

/**
 * Streams the run's events to the answer until the run ends; a page that goes away
 * only stops listening. A re-attach gets everything so far, then "replay_caught_up".
 */
function followRun({ res }: RouteContext, run: AgentRun, replay: boolean): void {
  const stream = openEventStream(res);
  const listener: RunListener = { event: (event) => stream.send(event), end: () => stream.end() };
  // The replay is written in one go, so no live event can come between it and the mark.
  const live = run.attach(listener);
  if (replay) stream.send({ type: "replay_caught_up" });
  if (!live) stream.end();
  res.on("close", () => run.detach(listener));
}

function queryNumber(url: URL, key: string, fallback: number): number {
  const value = Number(url.searchParams.get(key));
  return url.searchParams.has(key) && Number.isInteger(value) && value >= 0 ? value : fallback;
}

export function addChatRoutes(router: Router, threads: ThreadTable, runs: ChatRuns): Reset {

  router.add("POST", "/api/chat", async (context) => {
    const body = await readJsonBody(context.req, CHAT_BODY_LIMIT);
    if (!body.ok) return sendError(context.res, body.status, body.error);
    const parsed = parseChatRequest(body.value);
    if (!parsed.ok) return sendJson(context.res, 422, { detail: parsed.problems.map((msg) => ({ msg })) });
    const { threadId, message, attachments } = parsed.value;
    const run = runs.start(threadId, message, attachments);
    if (!run) return sendError(context.res, 409, "该对话正在运行，请先停止");
    threads.touch(threadId);
    followRun(context, run, false);
  });

  router.add("GET", "/api/threads/{id}/stream", (context) => {
    const run = runs.run(context.params.id ?? "");
    if (!run) return sendError(context.res, 404, "该对话没有运行记录");
    followRun(context, run, true);
  });

  router.add("POST", "/api/threads/{id}/cancel", async ({ res, params }) => {
    await runs.run(params.id ?? "")?.cancel();
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/api/reply", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const request = isRecord(body.value) ? body.value : {};
    const { thread_id: threadId, answer } = request;
    if (typeof threadId !== "string" || typeof answer !== "string" || answer.trim() === "") {
      return sendError(res, 422, "thread_id 和 answer 不能为空");
    }
    if (!runs.run(threadId)?.reply(answer)) return sendError(res, 409, "当前没有等待回复的问题");
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/api/threads/{id}/status", ({ res, params }) => {
    const id = params.id ?? "";
    const run = runs.run(id);
    if (!run && !threads.has(id)) return sendError(res, 404, "对话不存在");
    sendJson(res, 200, { running: run?.running ?? false, started_at_ms: run?.startedAtMs ?? 0 });
  });

  router.add("GET", "/api/active-threads", ({ res }) => sendJson(res, 200, { ids: runs.activeIds() }));

  router.add("GET", "/api/threads/{id}/messages", ({ res, url, params }) => {
    const limit = queryNumber(url, "limit", DEFAULT_PAGE);
    const offset = queryNumber(url, "offset", 0);
    sendJson(res, 200, runs.history.page(params.id ?? "", limit, offset));
  });

  return () => runs.clear();
}
