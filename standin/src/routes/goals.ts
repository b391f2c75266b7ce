// One goal per conversation, kept in memory: read, replace and delete.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";

const STATUSES = new Set(["intake", "active", "done", "paused"]);
const CRITERION_STATUSES = new Set(["pending", "done", "failed"]);
const TEXT_FIELDS = ["title", "scope", "constraints", "stop_conditions"] as const;

interface Criterion {
  text: string;
  status: string;
  evidence: string;
}

interface Goal {
  title: string;
  scope: string;
  constraints: string;
  stop_conditions: string;
  criteria: Criterion[];
  status: string;
  created_at: string;
}

function parseCriterion(value: unknown): Criterion | null {
  if (!isRecord(value) || typeof value.text !== "string") return null;
  const status = typeof value.status === "string" ? value.status : "pending";
  if (!CRITERION_STATUSES.has(status)) return null;
  return { text: value.text, status, evidence: typeof value.evidence === "string" ? value.evidence : "" };
}

/** The goal a PUT body describes, or the reason it is refused. */
function parseGoal(body: unknown, createdAt: string): Goal | string {
  if (!isRecord(body)) return "请求体必须是 JSON 对象";
  const texts: Partial<Record<(typeof TEXT_FIELDS)[number], string>> = {};
  for (const field of TEXT_FIELDS) {
    const value = body[field] ?? "";
    if (typeof value !== "string") return `${field} 须为文本`;
    texts[field] = value;
  }
  if (texts.title?.trim() === "") return "目标标题不能为空";
  if (typeof body.status !== "string" || !STATUSES.has(body.status)) return "status 须为 intake、active、done 或 paused";
  const list = body.criteria ?? [];
  if (!Array.isArray(list)) return "criteria 须为列表";
  const criteria = list.map(parseCriterion);
  if (criteria.some((criterion) => criterion === null)) return "成功标准须有文本 text 和有效的 status";
  return {
    title: texts.title ?? "",
    scope: texts.scope ?? "",
    constraints: texts.constraints ?? "",
    stop_conditions: texts.stop_conditions ?? "",
    criteria: criteria as Criterion[],
    status: body.status,
    created_at: createdAt,
  };
}

export function addGoalRoutes(router: Router): Reset {
  const goals = new Map<string, Goal>();

  router.add("GET", "/api/threads/{id}/goal", ({ res, params }) => {
    sendJson(res, 200, { goal: goals.get(params.id ?? "") ?? null });
  });

  router.add("PUT", "/api/threads/{id}/goal", async ({ req, res, params }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const id = params.id ?? "";
    const goal = parseGoal(body.value, goals.get(id)?.created_at ?? new Date().toISOString());
    if (typeof goal === "string") return sendError(res, 422, goal);
    goals.set(id, goal);
    sendJson(res, 200, { goal });
  });

  router.add("DELETE", "/api/threads/{id}/goal", ({ res, params }) => {
    goals.delete(params.id ?? "");
    sendJson(res, 200, { ok: true });
  });

  return () => goals.clear();
}
