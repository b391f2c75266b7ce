import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { call, callJson, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_AGENT_PACE: "0" })));
after(() => server.stop());

interface Trace {
  summary: { turns: number; steps: number; cache_read_ratio: number | null; windowed: boolean };
  runs: Array<{ status: string; duration_ms: number | null; steps: Array<{ status: string; tools: Array<{ name: string; status: string }> }> }>;
}

const trace = async (id: string) => (await callJson(server.port, "GET", `/api/threads/${id}/trace?include_events=false`)).body as Trace;

test("each answer is a run of model steps with their tools, oldest first", async () => {
  const thread = (await callJson(server.port, "POST", "/api/threads", { title: "过程" })).body as { id: string };
  assert.deepEqual((await trace(thread.id)).runs, []);
  for (const message of ["整理纪要", "#tools", "#error"]) await call(server.port, "POST", "/api/chat", { json: { thread_id: thread.id, message } });

  const { summary, runs } = await trace(thread.id);
  assert.deepEqual(runs.map((run) => run.status), ["completed", "completed", "error"]);
  assert.deepEqual(
    runs[0]?.steps.map((step) => step.tools.map((tool) => tool.name)),
    [["file_read"], ["file_write", "code_run"], []],
  );
  const failedTool = runs[1]?.steps.flatMap((step) => step.tools.filter((tool) => tool.status === "error").map(() => step.status));
  assert.deepEqual(failedTool, ["error"]);
  assert.equal(runs[2]?.steps.at(-1)?.status, "error");
  assert.equal(summary.turns, 3);
  assert.equal(summary.steps, runs.flatMap((run) => run.steps).length);
  assert.ok(summary.cache_read_ratio !== null && summary.cache_read_ratio > 0 && summary.cache_read_ratio < 1);
  assert.equal(summary.windowed, false);
});

test("an unknown conversation has no trace", async () => {
  assert.equal((await call(server.port, "GET", "/api/threads/t-none/trace")).status, 404);
});

test("the run going on is the last one, running in its last step, until it ends", async () => {
  const thread = (await callJson(server.port, "POST", "/api/threads", { title: "提问" })).body as { id: string };
  const answer = call(server.port, "POST", "/api/chat", { json: { thread_id: thread.id, message: "#ask" } });
  let live = await trace(thread.id);
  for (let tries = 0; live.runs.length === 0 && tries < 100; tries++) live = await trace(thread.id);
  assert.equal(live.runs[0]?.status, "running");
  assert.equal(live.runs[0]?.duration_ms, null);
  assert.equal(live.runs[0]?.steps.at(-1)?.status, "running");

  // The question is asked a moment after the run starts.
  const reply = () => callJson(server.port, "POST", "/api/reply", { thread_id: thread.id, answer: "表格" });
  let replied = await reply();
  for (let tries = 0; replied.status === 409 && tries < 200; tries++) {
    await sleep(20);
    replied = await reply();
  }
  assert.equal(replied.status, 200);
  await answer;
  const done = await trace(thread.id);
  assert.deepEqual(done.runs.map((run) => run.status), ["completed"]);
});
