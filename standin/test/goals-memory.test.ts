import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { call, startServer, callJson, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_CONTROL: "1" })));
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

const json = (method: string, path: string, body?: unknown) => callJson(server.port, method, path, body);

const GOAL = { title: "上线", scope: "", constraints: "", stop_conditions: "", criteria: [{ text: "测试通过", status: "pending", evidence: "" }], status: "intake" };

test("a goal is stored per conversation, keeps its creation time and is deleted", async () => {
  assert.deepEqual(await json("GET", "/api/threads/t-a/goal"), { status: 200, body: { goal: null } });
  const saved = await json("PUT", "/api/threads/t-a/goal", GOAL);
  assert.equal(saved.status, 200);
  assert.equal(saved.body.goal.title, "上线");
  const again = await json("PUT", "/api/threads/t-a/goal", { ...GOAL, status: "active" });
  assert.deepEqual([again.body.goal.status, again.body.goal.created_at], ["active", saved.body.goal.created_at]);
  assert.equal((await json("GET", "/api/threads/t-b/goal")).body.goal, null);
  assert.equal((await json("DELETE", "/api/threads/t-a/goal")).status, 200);
  assert.equal((await json("GET", "/api/threads/t-a/goal")).body.goal, null);
});

test("a goal with an unknown status or a bad criterion is refused with a detail", async () => {
  for (const body of [{ ...GOAL, status: "running" }, { ...GOAL, criteria: [{ status: "done" }] }, { ...GOAL, title: " " }]) {
    const answer = await json("PUT", "/api/threads/t-a/goal", body);
    assert.equal(answer.status, 422);
    assert.equal(typeof answer.body.detail, "string");
  }
});

test("the memory overview lists entries, the thread's working memory and todos; entries are read and deleted", async () => {
  const overview = (await json("GET", "/api/memory?thread_id=t-plan")).body;
  assert.ok(overview.memories.length > 0);
  assert.equal(overview.memories[0].content, undefined);
  assert.ok(overview.working_memory.length > 0);
  assert.ok(overview.todos.length > 0);
  assert.deepEqual([(await json("GET", "/api/memory")).body.working_memory, (await json("GET", "/api/memory")).body.todos], ["", []]);
  const entry = await json("GET", `/api/memories/${overview.memories[0].id}`);
  assert.deepEqual(Object.keys(entry.body).sort(), ["content", "created", "description", "name", "type"]);
  assert.equal((await json("DELETE", `/api/memories/${overview.memories[0].id}`)).status, 200);
  assert.equal((await json("DELETE", `/api/memories/${overview.memories[0].id}`)).status, 404);
  assert.equal((await json("GET", `/api/memories/${overview.memories[0].id}`)).status, 404);
});

test("the working memory is saved per conversation and answered back", async () => {
  const long = "记".repeat(5_000);
  assert.deepEqual(await json("PUT", "/api/memory/working", { content: long, thread_id: "t-x" }), { status: 200, body: { working_memory: long } });
  assert.equal((await json("GET", "/api/memory?thread_id=t-x")).body.working_memory, long);
  assert.equal((await json("PUT", "/api/memory/working", { content: "a" })).status, 422);
});
