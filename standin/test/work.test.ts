import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { openStream } from "./chat-stream-client";
import { call, startServer, callJson, type RunningServer } from "./server-process";

let server: RunningServer;
const json = (method: string, path: string, body?: unknown) => callJson(server.port, method, path, body);
const runOf = (requirement_id: string, prompt: string) =>
  openStream(server.port, "POST", "/api/work/codex/events", { requirement_id, prompt, backend: "codex-appserver" });

/** Waits (bounded) until a held run has sent the event it holds after. */
async function untilHeld(stream: Awaited<ReturnType<typeof runOf>>) {
  for (let tries = 0; tries < 500 && !stream.events().some((event) => event.type === "work_codex_status"); tries++) {
    await new Promise((r) => setTimeout(r, 10));
  }
}

before(async () => {
  server = await startServer({ KORVEL_STANDIN_CONTROL: "1", KORVEL_STANDIN_AGENT_PACE: "0.02" });
});
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

test("a project and a requirement are created, listed first, and go with their project", async () => {
  const project = (await json("POST", "/api/work/projects", { name: "新项目", description: "", work_dir: "/workspace/demo" })).body!;
  assert.equal((await json("GET", "/api/work/projects")).body?.items[0].id, project.id);
  const created = await json("POST", `/api/work/projects/${project.id}/requirements`, { title: "做点事", kind: "simple" });
  assert.deepEqual([created.status, created.body?.status, created.body?.project_id], [200, "todo", project.id]);
  assert.equal((await json("POST", `/api/work/projects/${project.id}/requirements`, { title: " " })).status, 422);
  assert.equal((await json("DELETE", `/api/work/projects/${project.id}`)).status, 200);
  assert.equal((await json("GET", `/api/work/projects/${project.id}/requirements`)).status, 404);
});

test("a run streams its events, ends with stream_end, and is stored with seq numbers and its revision", async () => {
  const stream = await runOf("r-login", "拆分表单");
  await stream.ended;
  const types = stream.events().map((event) => event.type);
  assert.deepEqual([types[0], types[1], types.at(-2), types.at(-1)], ["work_codex_start", "work_codex_run_started", "work_codex_done", "stream_end"]);
  const runId = stream.events()[1]?.run_id as string;
  const stored = (await json("GET", `/api/work/runs/${runId}/events`)).body!;
  assert.deepEqual([stored.run.status, stored.total, stored.events.at(-1).seq], ["done", types.length - 2, types.length - 2]);
  assert.equal((await json("GET", "/api/work/projects/p-korvel/requirements")).body?.items[0].status, "done");
  const page = (await json("GET", `/api/work/runs/${runId}/events?limit=3&offset=3`)).body!;
  assert.deepEqual(page.events.map((e: { seq: number }) => e.seq), [types.length - 7, types.length - 6, types.length - 5]);
});

test("cancelling a held run ends its stream and marks it cancelled", async () => {
  const stream = await runOf("r-login", "等一下 [hold]");
  const started = () => stream.events().find((event) => event.type === "work_codex_run_started");
  await untilHeld(stream);
  const runId = started()?.run_id as string;
  assert.equal((await json("POST", `/api/work/runs/${runId}/cancel`)).body?.run.status, "cancelled");
  await stream.ended;
  const activity = (await json("GET", "/api/work/requirements/r-login/activities?run_limit=20&event_limit=24")).body!;
  assert.deepEqual([activity.runs[0].id, activity.items[0].events.at(-1).status], [runId, "cancelled"]);
});

test("a run whose requirement's gate is held sends one event a step, and runs on when released", async () => {
  const gate = (action: string) => json("POST", "/__control/stream", { name: "work-run:r-login", action });
  await gate("hold");
  const stream = await runOf("r-login", "一步一步");
  await stream.waitFor("work_codex_run_started");
  await gate("step");
  await stream.waitFor("work_codex_status");
  assert.equal((await json("GET", "/api/work/projects/p-korvel/requirements")).body?.items.find((r: { id: string }) => r.id === "r-login").status, "running");
  await gate("release");
  await stream.ended;
  assert.equal(stream.events().at(-1)?.type, "stream_end");
});

test("the model catalogue lists each model group as an enabled provider", async () => {
  const items = (await json("GET", "/api/providers?view=models")).body?.items;
  assert.deepEqual(items[0], { id: "deepseek", name: "DeepSeek", enabled: true, active: true, current_model: "deepseek-chat", models: ["deepseek-chat", "deepseek-reasoner"] });
  assert.equal((await json("POST", "/api/fs/reveal", { path: "/workspace/demo" })).status, 200);
  assert.equal((await json("POST", "/api/fs/reveal", { path: "/nowhere" })).status, 404);
});

test("an agent requirement goes from spec to review to approval; the spec is readable as a file", async () => {
  const made = (await json("POST", "/api/work/requirements/r-home/spec", {})).body!;
  assert.deepEqual([made.requirement.workflow_stage, made.requirement.spec_path, made.spec.rel_path], ["spec_ready", made.spec.path, ".korvel/specs/r-home-v1.md"]);
  assert.deepEqual((await json("GET", "/api/work/requirements/r-home/specs")).body?.items, [made.spec]);
  const file = await call(server.port, "GET", `/api/files?path=${encodeURIComponent(made.spec.path)}`);
  assert.match(file.body, /## 1\. 背景\n\n重新设计首页的首屏/);

  assert.equal((await json("POST", "/api/work/requirements/r-home/review", { backend: "korvel" })).status, 422);
  const reviewed = (await json("POST", "/api/work/requirements/r-home/review", { backend: "codex-appserver" })).body!.requirement;
  const bundle = JSON.parse(reviewed.review_content);
  assert.deepEqual([reviewed.workflow_stage, bundle.version, bundle.reviews.length, bundle.selection], ["review_ready", 2, 1, null]);

  const review_id = bundle.reviews[0].id;
  assert.equal((await json("POST", "/api/work/requirements/r-home/approve", { review_id, option_id: "nope" })).status, 422);
  const approved = (await json("POST", "/api/work/requirements/r-home/approve", { review_id, option_id: "o-min" })).body!;
  const selection = JSON.parse(approved.review_content).selection;
  assert.deepEqual([approved.workflow_stage, selection.option], ["approved", bundle.reviews[0].result.options[1]]);
});

test("a run of an agent requirement marks its stage running on the server", async () => {
  const stream = await runOf("r-nav", "执行方案 [hold]");
  await untilHeld(stream);
  const record = (await json("GET", "/api/work/projects/p-site/requirements")).body?.items.find((r: { id: string }) => r.id === "r-nav");
  assert.deepEqual([record.status, record.workflow_stage], ["running", "running"]);
  const runId = stream.events().find((event) => event.type === "work_codex_run_started")?.run_id as string;
  await json("POST", `/api/work/runs/${runId}/cancel`);
  await stream.ended;
});
