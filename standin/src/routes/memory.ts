// The agent's memory: long-term entries (listed, read, deleted), and per
// conversation the working memory and the task list.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { PLANNED_THREAD, SEED_INSIGHTS, SEED_TODOS, SEED_WORKING_MEMORY, seedMemories, type MemoryRecord, type Todo } from "./memory-seed";
import type { Reset } from "./reset";

function listed({ content: _content, ...fields }: MemoryRecord) {
  return fields;
}

export function addMemoryRoutes(router: Router): Reset {
  let memories: MemoryRecord[] = [];
  const working = new Map<string, string>();
  const todos = new Map<string, readonly Todo[]>();
  const reset = () => {
    memories = seedMemories(Date.now());
    working.clear();
    working.set(PLANNED_THREAD, SEED_WORKING_MEMORY);
    todos.clear();
    todos.set(PLANNED_THREAD, SEED_TODOS);
  };
  reset();

  router.add("GET", "/api/memory", ({ res, url }) => {
    const thread = url.searchParams.get("thread_id") ?? "";
    sendJson(res, 200, {
      memories: memories.map(listed),
      working_memory: working.get(thread) ?? "",
      insights: SEED_INSIGHTS,
      todos: todos.get(thread) ?? [],
    });
  });

  router.add("GET", "/api/memories/{id}", ({ res, params }) => {
    const memory = memories.find((entry) => entry.id === params.id);
    if (!memory) return sendError(res, 404, "没有这条记忆");
    const { name, description, type, created_at, content } = memory;
    sendJson(res, 200, { name, description, type, created: created_at, content });
  });

  router.add("DELETE", "/api/memories/{id}", ({ res, params }) => {
    const before = memories.length;
    memories = memories.filter((entry) => entry.id !== params.id);
    if (memories.length === before) return sendError(res, 404, "没有这条记忆");
    sendJson(res, 200, { ok: true });
  });

  router.add("PUT", "/api/memory/working", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { content, thread_id } = isRecord(body.value) ? body.value : {};
    if (typeof content !== "string" || typeof thread_id !== "string" || thread_id === "") {
      return sendError(res, 422, "content 须为文本，thread_id 不能为空");
    }
    working.set(thread_id, content);
    sendJson(res, 200, { working_memory: content });
  });

  return reset;
}
