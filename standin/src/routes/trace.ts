// GET /api/threads/{id}/trace: how the agent worked in a conversation, one run per
// stored answer plus the one going on.

import type { ChatRuns } from "../agent/runs";
import { storedAnswerOf, type StoredAnswer } from "../agent/storedAnswer";
import { sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { ThreadTable } from "./thread-table";
import { traceOf, type AnswerOfRun } from "./trace-runs";

const ALL_ROWS = Number.MAX_SAFE_INTEGER;

function answersOf(runs: ChatRuns, threadId: string): AnswerOfRun[] {
  const rows = runs.history.page(threadId, ALL_ROWS, 0).items.filter((row) => row.role === "assistant");
  const answers: AnswerOfRun[] = rows.map((row) => ({
    id: row.id,
    answer: { content: row.content, meta: row.meta as StoredAnswer["meta"] },
    status: "completed",
  }));
  const latest = runs.run(threadId);
  if (latest?.running) {
    answers.push({ id: `live-${latest.startedAtMs}`, answer: storedAnswerOf(latest.events), status: "running" });
  } else if (latest?.events.some((event) => event.type === "error")) {
    const last = answers.at(-1);
    if (last) last.status = "error";
  }
  return answers;
}

export function addTraceRoutes(router: Router, threads: ThreadTable, runs: ChatRuns): void {
  router.add("GET", "/api/threads/{id}/trace", ({ res, params }) => {
    const id = params.id ?? "";
    const answers = answersOf(runs, id);
    if (answers.length === 0 && !threads.has(id)) return sendError(res, 404, "会话不存在");
    sendJson(res, 200, traceOf(answers));
  });
}
