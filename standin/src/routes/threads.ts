// The conversation list: paged reads, creation, pin/favourite/rename, deletion.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";
import { seedThreads } from "./thread-seed";
import { ThreadTable, type ThreadChanges } from "./thread-table";

const DEFAULT_LIMIT = 15;

function limitOf(url: URL): number | null {
  if (!url.searchParams.has("limit")) return DEFAULT_LIMIT;
  const limit = Number(url.searchParams.get("limit"));
  return Number.isInteger(limit) && limit > 0 ? limit : null;
}

const text = (value: unknown, fallback: string) => (typeof value === "string" ? value : fallback);

/** Exactly one of `title` (non-empty after trimming), `pinned` or `favorite`. */
function parseChanges(body: unknown): ThreadChanges | string {
  if (!isRecord(body)) return "请求体必须是 JSON 对象";
  const keys = Object.keys(body);
  if (keys.length !== 1) return "一次只能修改 title、pinned 或 favorite 之一";
  const { title, pinned, favorite } = body;
  if (keys[0] === "title" && typeof title === "string" && title.trim() !== "") return { title: title.trim() };
  if (keys[0] === "pinned" && typeof pinned === "boolean") return { pinned };
  if (keys[0] === "favorite" && typeof favorite === "boolean") return { favorite };
  return "title 须为非空文本，pinned 和 favorite 须为布尔值";
}

export function addThreadRoutes(router: Router, table: ThreadTable): Reset {
  const reset = () => table.replaceAll(seedThreads(Date.now()));
  reset();

  router.add("GET", "/api/threads", ({ res, url }) => {
    const limit = limitOf(url);
    if (limit === null) return sendError(res, 422, "limit 须为正整数");
    sendJson(res, 200, table.page(limit, url.searchParams.get("cursor")));
  });

  router.add("POST", "/api/threads", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    if (!isRecord(body.value)) return sendError(res, 400, "请求体必须是 JSON 对象");
    const { title, bound_skill, work_dir, parent_id } = body.value;
    const parent = typeof parent_id === "string" && parent_id !== "" ? parent_id : null;
    if (parent !== null && !table.has(parent)) return sendError(res, 422, "父会话不存在");
    const record = table.create({
      title: text(title, "新对话"),
      bound_skill: text(bound_skill, ""),
      work_dir: text(work_dir, ""),
      parent_id: parent,
    });
    sendJson(res, 200, record);
  });

  router.add("PATCH", "/api/threads/{id}", async ({ req, res, params }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const changes = parseChanges(body.value);
    if (typeof changes === "string") return sendError(res, 422, changes);
    const record = table.update(params.id ?? "", changes);
    if (!record) return sendError(res, 404, "会话不存在");
    sendJson(res, 200, record);
  });

  router.add("DELETE", "/api/threads/{id}", ({ res, params }) => {
    if (!table.delete(params.id ?? "")) return sendError(res, 404, "会话不存在");
    sendJson(res, 200, { ok: true });
  });

  return reset;
}
