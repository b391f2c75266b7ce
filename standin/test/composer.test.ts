import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { newFileDiff } from "../src/agent/toolScenarios";
import { listFolder, resolvePath, searchFiles } from "../src/routes/files-tree";
import { polishEvents } from "../src/routes/composer-polish";
import { openStream } from "./chat-stream-client";
import { call, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
const json = async (method: string, path: string, body?: unknown) => {
  const answer = await call(server.port, method, path, body === undefined ? {} : { json: body });
  return { status: answer.status, type: answer.headers["content-type"], body: answer.body };
};
const read = async (method: string, path: string, body?: unknown) => JSON.parse((await json(method, path, body)).body) as Record<string, unknown>;

before(async () => {
  server = await startServer({ KORVEL_STANDIN_CONTROL: "1", KORVEL_STANDIN_AGENT_PACE: "0.02" });
});
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

test("the file tree: home, parents, hidden files and unknown folders", () => {
  assert.equal(resolvePath("~"), "/home/korvel");
  assert.equal(resolvePath("/workspace/demo/"), "/workspace/demo");
  const demo = listFolder("/workspace/demo", false);
  assert.deepEqual(demo?.entries.map((entry) => [entry.name, entry.is_dir]).slice(0, 3), [["docs", true], ["scripts", true], ["src", true]]);
  assert.ok(!demo?.entries.some((entry) => entry.name === ".env"));
  assert.ok(listFolder("/workspace/demo", true)?.entries.some((entry) => entry.name === ".env"));
  assert.equal(listFolder("/", false)?.parent, null);
  assert.equal(listFolder("/nowhere", false), null);
});

for (const [root, q, limit, expected] of [
  ["/workspace/demo", "app", 50, ["src/App.tsx"]],
  ["/workspace/demo", "", 3, ["README.md", "notes.md", "package.json"]],
  ["/workspace/demo", "终稿", 50, ['docs/报告 [终稿] "v2".md']],
  ["/workspace/demo/src", "format", 50, ["utils/format.ts"]],
  ["/workspace/empty", "", 50, []],
  ["/workspace/demo", "env", 50, []],
] as const) {
  test(`searching ${root} for ${JSON.stringify(q)}`, () => {
    assert.deepEqual(
      searchFiles(root, q, limit).map((entry) => entry.rel_path),
      expected,
    );
  });
}

test("GET /api/fs/list and /api/fs/search answer the shapes the pages read", async () => {
  const listing = await read("GET", "/api/fs/list?path=~&show_hidden=false");
  assert.equal(listing.path, "/home/korvel");
  assert.equal(listing.parent, "/home");
  assert.equal((await json("GET", "/api/fs/list?path=/nowhere")).status, 404);
  const found = await read("GET", `/api/fs/search?root=${encodeURIComponent("/workspace/demo")}&q=main&limit=50`);
  assert.deepEqual(found.entries, [{ path: "/workspace/demo/src/main.ts", rel_path: "src/main.ts", name: "main.ts" }]);
  assert.deepEqual((await read("GET", "/api/fs/search?q=x")).entries, []);
});

test("a conversation's working folder is kept until reset", async () => {
  assert.deepEqual(await read("GET", "/api/threads/t1/workdir"), { work_dir: "" });
  assert.deepEqual(await read("PUT", "/api/threads/t1/workdir", { path: "/workspace/demo" }), { work_dir: "/workspace/demo" });
  assert.deepEqual(await read("GET", "/api/threads/t1/workdir"), { work_dir: "/workspace/demo" });
  assert.equal((await json("PUT", "/api/threads/t1/workdir", { path: 3 })).status, 422);
  await call(server.port, "POST", "/__control/reset");
  assert.deepEqual(await read("GET", "/api/threads/t1/workdir"), { work_dir: "" });
});

test("polish streams the rewritten text in pieces", async () => {
  const stream = await openStream(server.port, "POST", "/api/polish", { text: "整理纪要" });
  await stream.ended;
  assert.equal(stream.status, 200);
  const events = stream.events();
  assert.ok(events.length > 1 && events.every((event) => event.type === "delta"));
  assert.equal(events.map((event) => event.text).join(""), polishEvents("整理纪要").map((event) => ("text" in event ? event.text : "")).join(""));
  assert.match(String(events.map((event) => event.text).join("")), /整理纪要/);
});

test("polish can fail, answer nothing, or refuse an empty text with a plain-text body", async () => {
  assert.deepEqual(polishEvents("x #polish-error").at(-1), { type: "error", message: "润色服务暂不可用" });
  assert.deepEqual(polishEvents("x #polish-empty"), []);
  const refused = await json("POST", "/api/polish", { text: "  " });
  assert.equal(refused.status, 422);
  assert.match(String(refused.type), /^text\/plain/);
  assert.equal(refused.body, "没有需要润色的内容");
});

test("enabled skills, SOPs and the context items made of them", async () => {
  const listed = (await read("GET", "/api/skills")).skills as Array<Record<string, unknown>>;
  const skills = listed.filter((skill) => skill.enabled === true);
  assert.ok(skills.length > 0 && skills.length < listed.length);
  const sops = (await read("GET", "/api/sops")).items as Array<Record<string, unknown>>;
  const items = (await read("GET", "/api/context-items")).items as Array<Record<string, unknown>>;
  assert.equal(items.length, skills.length + sops.length);
  assert.deepEqual(items.map((item) => item.type), [...skills.map(() => "skill"), ...sops.map(() => "sop")]);
  assert.ok(items.every((item) => Array.isArray(item.missing) && typeof item.path === "string"));
});

test("the tool tour calls every kind of tool, each started before it ends", async () => {
  const stream = await openStream(server.port, "POST", "/api/chat", { thread_id: "tools", message: "#tools" });
  await stream.ended;
  const events = stream.events();
  const started = new Set(events.filter((event) => event.type === "tool_start").map((event) => event.id));
  const ends = events.filter((event) => event.type === "tool_end");
  assert.ok(ends.every((end) => started.has(end.id)));
  const names = new Set(ends.map((end) => end.name));
  for (const name of ["list_dir", "grep", "glob", "file_read", "web_search", "browser_action", "memory_search", "memory_save", "mcp_call", "skill_import", "tool_describe", "todo_write", "file_edit", "file_write", "code_run"]) {
    assert.ok(names.has(name), name);
  }
  assert.ok(ends.some((end) => end.name === "code_run" && end.is_error === true));
  assert.ok(ends.filter((end) => end.name === "file_edit" || end.name === "file_write").every((end) => typeof end.diff === "string"));
  assert.ok(events.some((event) => event.type === "code_stream"));
  assert.ok(events.some((event) => event.type === "compacting"));
  assert.equal(events.at(-1)?.type, "stream_end");
});

test("a missing provider is reported as its own event", async () => {
  const stream = await openStream(server.port, "POST", "/api/chat", { thread_id: "np", message: "#no-provider" });
  await stream.ended;
  assert.deepEqual(stream.events().map((event) => event.type), ["no_provider", "stream_end"]);
});

test("a new file's diff adds every line", () => {
  assert.equal(newFileDiff("a.ts", "x\ny\n"), "--- /dev/null\n+++ b/a.ts\n@@ -0,0 +1,2 @@\n+x\n+y\n");
});
