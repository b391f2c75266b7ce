import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { openStream } from "./chat-stream-client";
import { multipart } from "./multipart";
import { call, callJson, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_CONTROL: "1" })));
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

const json = (method: string, path: string, body?: unknown) => callJson(server.port, method, path, body);
const step = (name: string, action: string) => json("POST", "/__control/stream", { name, action });

const post = (path: string, form: ReturnType<typeof multipart>) =>
  call(server.port, "POST", path, { body: form.body, headers: { "Content-Type": form.type } });

test("skills: records carry their folder and requirements; switching and deleting follow into the context items", async () => {
  const skills = (await json("GET", "/api/skills")).body.skills as Array<Record<string, unknown>>;
  const scraper = skills.find((skill) => skill.name === "web-scraper");
  assert.deepEqual(
    [scraper?.title, scraper?.env_ok, scraper?.requires, scraper?.path, scraper?.when_to_use],
    ["", false, { runtimes: ["node"], tools: ["git"] }, "/home/korvel/.korvel/skills/web-scraper", ""],
  );
  assert.equal((await json("PATCH", "/api/skills/pptx", { enabled: true })).status, 200);
  assert.equal((await json("DELETE", "/api/skills/pdf")).status, 200);
  const items = (await json("GET", "/api/context-items")).body.items as Array<{ type: string; name: string }>;
  assert.deepEqual(items.filter((item) => item.type === "skill").map((item) => item.name), ["xlsx", "pptx", "report-writer"]);
  assert.equal((await json("PATCH", "/api/skills/pptx", { enabled: "yes" })).status, 422);
  assert.equal((await json("DELETE", "/api/skills/pdf")).status, 404);
});

test("skills: the files list folders on the way; a saved file reads back through the file route; no writes outside", async () => {
  const files = (await json("GET", "/api/skills/pdf")).body.files as Array<{ rel_path: string; is_dir: boolean; path: string }>;
  assert.deepEqual(files.map((file) => [file.rel_path, file.is_dir]), [
    ["SKILL.md", false],
    ["scripts", true],
    ["scripts/run.sh", false],
    ["references", true],
    ["references/a.md", false],
  ]);
  assert.equal((await json("PUT", "/api/skills/pdf/file", { rel_path: "SKILL.md", content: "# 新" })).status, 200);
  const read = await call(server.port, "GET", `/api/files?path=${encodeURIComponent("/home/korvel/.korvel/skills/pdf/SKILL.md")}`);
  assert.equal(read.body, "# 新");
  for (const rel_path of ["../xlsx/SKILL.md", "/etc/passwd", "a//b", ""]) {
    assert.equal((await json("PUT", "/api/skills/pdf/file", { rel_path, content: "x" })).status, 403, rel_path);
  }
});

test("skill install: an address preview, an install that starts disabled, a clash and a bad name", async () => {
  const preview = (await json("GET", `/api/skills/fetch-preview?url=${encodeURIComponent("https://example.com/skill.md")}`)).body;
  assert.deepEqual([preview.title, preview.requires], ["Web Scraper", { runtimes: ["node"], tools: ["git"] }]);
  const request = { name: "scraper", content: preview.content, title: "Web Scraper", description: "", when_to_use: "", requires_runtimes: ["node"], requires_tools: [], source: "https://example.com/skill.md" };
  assert.equal((await json("POST", "/api/skills", request)).status, 200);
  const installed = ((await json("GET", "/api/skills")).body.skills as Array<Record<string, unknown>>).find((skill) => skill.name === "scraper");
  assert.deepEqual([installed?.enabled, installed?.source], [false, "https://example.com/skill.md"]);
  assert.equal((await json("POST", "/api/skills", request)).status, 409);
  assert.equal((await json("POST", "/api/skills", { ...request, name: "../x" })).status, 422);
});

test("skill install: uploads read multipart form data; a bundle needs SKILL.md at its top", async () => {
  const single = await post("/api/skills/upload", multipart([{ field: "file", value: "# 笔记\n\n记笔记\n", filename: "note.md" }]));
  assert.equal(JSON.parse(single.body).title, "笔记");
  const files = [
    { field: "files", value: "# Folder Tool\n", filename: "tool/SKILL.md" },
    { field: "files", value: "echo\n", filename: "tool/scripts/go.sh" },
  ];
  assert.equal(JSON.parse((await post("/api/skills/upload-bundle", multipart(files))).body).file_count, 2);
  assert.equal((await post("/api/skills/upload-bundle", multipart(files.slice(1)))).status, 422);
  assert.equal((await post("/api/skills/install-bundle", multipart([{ field: "name", value: "folder-tool" }, ...files]))).status, 200);
  const entries = (await json("GET", "/api/skills/folder-tool")).body.files as Array<{ rel_path: string }>;
  assert.deepEqual(entries.map((entry) => entry.rel_path), ["SKILL.md", "scripts", "scripts/go.sh"]);
  assert.equal((await json("POST", "/api/skills/upload", { file: "x" })).status, 415);
});

test("skill import: a held stream moves one event per step; the installed skills start disabled", async () => {
  assert.equal((await call(server.port, "GET", "/api/skills/github-list?url=nope")).body, "不是有效的 GitHub 仓库地址");
  const listing = (await json("GET", `/api/skills/github-list?url=${encodeURIComponent("https://github.com/o/r")}`)).body;
  assert.equal(listing.total, 3);
  await step("skills-import", "hold");
  const items = [{ name: "csv-clean", size: 1024, source: "https://github.com/o/r" }, { name: "broken-skill", size: 512 }];
  const stream = await openStream(server.port, "POST", "/api/skills/github-import-stream", { items });
  await step("skills-import", "step");
  await stream.waitFor("plan");
  assert.deepEqual(stream.events().map((event) => event.type), ["plan"]);
  await step("skills-import", "release");
  await stream.ended;
  assert.deepEqual(stream.events().map((event) => event.type), ["plan", "file", "file", "skill_done", "file", "file", "skill_error", "done"]);
  const done = stream.events().at(-1);
  assert.deepEqual([done?.installed, done?.errors], [["csv-clean"], [{ name: "broken-skill", error: "缺少 SKILL.md" }]]);
  const installed = ((await json("GET", "/api/skills")).body.skills as Array<Record<string, unknown>>).find((skill) => skill.name === "csv-clean");
  assert.deepEqual([installed?.enabled, installed?.source], [false, "https://github.com/o/r"]);
});

test("skill import: names a new skill may not take are refused before their files, each reported in the result", async () => {
  const source = "https://github.com/o/r";
  const items = [
    { name: "../../../../workspace/demo", size: 512, source },
    { name: "Has Space/and/slash", size: 512, source },
    { name: "pdf", size: 512, source },
    { name: "csv-clean", size: 1024, source },
    { name: "csv-clean", size: 1024, source },
  ];
  const skillsBefore = (await json("GET", "/api/skills")).body.skills;
  const stream = await openStream(server.port, "POST", "/api/skills/github-import-stream", { items });
  await stream.ended;
  const events = stream.events();
  assert.deepEqual(events.map((event) => [event.type, event.name ?? event.skill ?? event.total_files]), [
    ["plan", 2],
    ["skill_error", "../../../../workspace/demo"],
    ["skill_error", "Has Space/and/slash"],
    ["skill_error", "pdf"],
    ["file", "csv-clean"],
    ["file", "csv-clean"],
    ["skill_done", "csv-clean"],
    ["skill_error", "csv-clean"],
    ["done", undefined],
  ]);
  assert.deepEqual(events.at(-1), {
    type: "done",
    installed: ["csv-clean"],
    errors: [
      { name: "../../../../workspace/demo", error: "标识名称无效" },
      { name: "Has Space/and/slash", error: "标识名称无效" },
      { name: "pdf", error: "已有同名 Skill" },
      { name: "csv-clean", error: "已有同名 Skill" },
    ],
  });
  const skillsAfter = (await json("GET", "/api/skills")).body.skills as Array<{ name: string }>;
  assert.deepEqual(skillsAfter.map((skill) => skill.name), [...skillsBefore.map((skill: { name: string }) => skill.name), "csv-clean"]);
  assert.deepEqual(skillsAfter.find((skill) => skill.name === "pdf"), skillsBefore.find((skill: { name: string }) => skill.name === "pdf"));
  for (const file of ["/workspace/demo/SKILL.md", "/home/korvel/.korvel/skills/Has Space/and/slash/SKILL.md"]) {
    assert.equal((await call(server.port, "GET", `/api/files?path=${encodeURIComponent(file)}`)).status, 404, file);
  }
});

test("skill import: a skill the user made while the import ran keeps its name; the entry fails with the clash", async () => {
  await step("skills-import", "hold");
  const stream = await openStream(server.port, "POST", "/api/skills/github-import-stream", { items: [{ name: "csv-clean", size: 1024, source: "https://github.com/o/r" }] });
  await step("skills-import", "step");
  await stream.waitFor("plan");
  const mine = { name: "csv-clean", content: "# 我的", title: "我的表格", description: "我自己的", when_to_use: "", requires_runtimes: [], requires_tools: [], source: "" };
  assert.equal((await json("POST", "/api/skills", mine)).status, 200);
  await step("skills-import", "release");
  await stream.ended;
  assert.deepEqual(stream.events().map((event) => event.type), ["plan", "file", "file", "skill_error", "done"]);
  assert.deepEqual(stream.events().at(-1), { type: "done", installed: [], errors: [{ name: "csv-clean", error: "已有同名 Skill" }] });
  const skill = (await json("GET", "/api/skills/csv-clean")).body;
  assert.deepEqual([skill.title, skill.description, skill.files.map((file: { rel_path: string }) => file.rel_path)], ["我的表格", "我自己的", ["SKILL.md"]]);
  const definition = await call(server.port, "GET", `/api/files?path=${encodeURIComponent("/home/korvel/.korvel/skills/csv-clean/SKILL.md")}`);
  assert.equal(definition.body, "# 我的");
});

test("skill install: a name that is not a text is refused with the name error by every install path", async () => {
  const names: unknown[] = [12, true, ["csv-x"], { toString: 1 }, null];
  const before = ((await json("GET", "/api/skills")).body.skills as Array<{ name: string }>).map((skill) => skill.name);
  for (const name of names) {
    const what = JSON.stringify(name);
    const single = await json("POST", "/api/skills", { name, content: "# x", title: "x", description: "", when_to_use: "", requires_runtimes: [], requires_tools: [], source: "" });
    assert.deepEqual([single.status, single.body], [422, { detail: "标识名称无效" }], `install ${what}`);
    const items = [{ name: "tidy-notes", size: 512, source: "https://github.com/o/r" }, { name, size: 512, source: "https://github.com/o/r" }];
    const imported = await call(server.port, "POST", "/api/skills/github-import-stream", {
      body: JSON.stringify({ items }),
      headers: { "Content-Type": "application/json", Accept: "text/event-stream" },
    });
    assert.deepEqual([imported.status, imported.body], [422, "标识名称无效"], `import ${what}`);
  }
  const bundle = multipart([{ field: "name", value: "file-named", filename: "name" }, { field: "files", value: "# Tool\n", filename: "tool/SKILL.md" }]);
  const bundled = await post("/api/skills/install-bundle", bundle);
  assert.deepEqual([bundled.status, JSON.parse(bundled.body)], [422, { detail: "标识名称无效" }]);
  const after = ((await json("GET", "/api/skills")).body.skills as Array<{ name: string }>).map((skill) => skill.name);
  assert.deepEqual(after, before);
});

test("skills are there from the start, before any reset", async () => {
  const fresh = await startServer();
  try {
    const names = ((await callJson(fresh.port, "GET", "/api/skills")).body.skills as Array<{ name: string }>).map((skill) => skill.name);
    assert.deepEqual(names, ["pdf", "xlsx", "pptx", "report-writer", "web-scraper"]);
    const items = ((await callJson(fresh.port, "GET", "/api/context-items")).body.items as Array<{ type: string }>).filter((item) => item.type === "skill");
    assert.ok(items.length > 0);
  } finally {
    await fresh.stop();
  }
});

test("schedules: create, replace without a type, toggle, preview times and refusals", async () => {
  const record = {
    name: "周报",
    type: "agent_task",
    trigger_type: "cron",
    trigger_config: { second: "0", minute: "0", hour: "9", day_of_week: "fri,mon" },
    action_config: { prompt: "写周报" },
    notify_config: { channels: ["desktop"], on: ["success", "error"] },
    enabled: true,
  };
  const created = (await json("POST", "/api/schedules", record)).body;
  assert.equal((await json("PUT", `/api/schedules/${created.id}`, { ...record, type: "http_monitor", name: "改名" })).status, 200);
  assert.equal((await json("POST", `/api/schedules/${created.id}/toggle`)).status, 200);
  const stored = ((await json("GET", "/api/schedules")).body.items as Array<Record<string, unknown>>).find((task) => task.id === created.id);
  assert.deepEqual([stored?.name, stored?.type, stored?.enabled], ["改名", "agent_task", false]);
  assert.equal((await json("POST", "/api/schedules", { ...record, name: " " })).status, 422);

  const preview = (trigger_type: string, trigger_config: unknown) => json("POST", "/api/schedules/preview", { trigger_type, trigger_config });
  assert.deepEqual((await preview("cron", record.trigger_config)).body.times, ["2026-12-18T01:00:00", "2026-12-21T01:00:00", "2026-12-25T01:00:00"]);
  assert.deepEqual((await preview("interval", { seconds: 60 })).body.times, ["2026-12-16T01:01:00", "2026-12-16T01:02:00", "2026-12-16T01:03:00"]);
  for (const [type, config] of [["interval", { seconds: 0 }], ["cron", { hour: "25" }], ["date", { run_at: "soon" }], ["weekly", {}]] as const) {
    assert.equal((await preview(type, config)).status, 422, JSON.stringify(config));
  }
});

test("schedules: a run stream steps while held; the server records the run even when the reader left", async () => {
  await step("schedule-run:s-prices", "hold");
  const stream = await openStream(server.port, "POST", "/api/schedules/s-prices/run-stream");
  await step("schedule-run:s-prices", "step");
  await stream.waitFor("reasoning");
  stream.abort();
  await step("schedule-run:s-prices", "release");
  for (let tries = 0; tries < 50; tries++) {
    const runs = (await json("GET", "/api/schedules/s-prices/runs")).body.items as Array<{ summary: string }>;
    if (runs.length === 2) return assert.equal(runs[0]?.summary, "价格监控：已完成「https://example.com/api」");
    await new Promise((done) => setTimeout(done, 20));
  }
  assert.fail("the run was not recorded");
});

test("MCP: enable answers the fields to merge; import takes the three shapes; refusals", async () => {
  assert.deepEqual((await json("POST", "/api/mcp/servers/m-fs/enable", { value: false })).body, { enabled: false, status: "disconnected" });
  const imported = async (config: unknown) => (await json("POST", "/api/mcp/import", { config, trusted: true })).body.items as Array<Record<string, unknown>>;
  const wrapped = await imported({ mcpServers: { a: { command: "npx" }, b: { url: "https://b/mcp" } } });
  assert.deepEqual(wrapped.map((server) => [server.name, server.transport, server.trusted, server.status]), [
    ["a", "stdio", true, "connected"],
    ["b", "streamable_http", true, "connected"],
  ]);
  assert.deepEqual((await imported({ name: "one", command: "uvx" })).map((server) => server.name), ["one"]);
  assert.deepEqual((await imported({ two: { command: "uvx" } })).map((server) => server.name), ["two"]);
  assert.equal((await json("POST", "/api/mcp/import", { config: [1] })).status, 422);
  assert.equal((await json("POST", "/api/mcp/servers", { name: "x", transport: "sse" })).body.detail, "远程传输需要 url");
  assert.equal((await json("POST", "/api/mcp/reconnect")).status, 200);
  const legacy = ((await json("GET", "/api/mcp/servers")).body.items as Array<Record<string, unknown>>).find((server) => server.id === "m-legacy");
  assert.equal(legacy?.status, "connected");
});

test("channels: records carry config and created_at; add, toggle, delete; sign-ins go by turn", async () => {
  const created = (await json("POST", "/api/channels", { name: "飞书账号", type: "feishu", config: { app_id: "cli_1" }, enabled: true })).body;
  assert.deepEqual([created.config, typeof created.created_at], [{ app_id: "cli_1" }, "string"]);
  assert.equal((await json("POST", `/api/channels/${created.id}/toggle`)).body.enabled, false);
  assert.equal((await json("DELETE", `/api/channels/${created.id}`)).status, 200);
  assert.equal((await json("POST", "/api/channels", { name: " ", type: "feishu" })).status, 422);

  const types = async () => {
    const stream = await openStream(server.port, "GET", "/api/channels/wechat/login-stream?name=x");
    await Promise.race(["expired", "confirmed", "error"].map((type) => stream.waitFor(type)));
    stream.abort();
    return stream.events().map((event) => event.type);
  };
  assert.deepEqual(await types(), ["qr", "expired"]);
  assert.deepEqual(await types(), ["qr", "scaned", "confirmed"]);
  assert.deepEqual(await types(), ["qr", "error"]);
});

test("webhooks: presets are created, replaced and deleted; the test send reads the address", async () => {
  const record = { name: "群", type: "custom", url: "https://hooks.example.com/in", secret: "", headers: { A: "1" }, body_template: "{}" };
  const created = (await json("POST", "/api/webhooks", record)).body;
  assert.equal(typeof created.created_at, "string");
  assert.equal((await json("PUT", `/api/webhooks/${created.id}`, { ...record, type: "feishu" })).body.type, "feishu");
  assert.equal((await json("POST", "/api/webhooks", { ...record, type: "fax" })).status, 422);
  assert.equal((await json("DELETE", `/api/webhooks/${created.id}`)).status, 200);
  const test = async (webhook_url: string) => (await json("POST", "/api/notify/test", { webhook_url })).body;
  assert.deepEqual(await test("https://ok.example.com"), { ok: true, detail: "HTTP 200" });
  assert.deepEqual(await test("https://ok.example.com/fail"), { ok: false, detail: "对方返回 400" });
  assert.deepEqual(await test("http://plain.example.com"), { ok: false, detail: "只支持 https 地址" });
  assert.deepEqual(await test("nope"), { ok: false, detail: "地址无效" });
});

test("runtimes: the scan tells what was found; the detail lists the tasks that ran with one", async () => {
  const items = (await json("POST", "/api/work/runtimes/scan")).body.items as Array<{ id: string; local: { installed: boolean; error: string } }>;
  assert.deepEqual(items.map((item) => [item.id, item.local.installed]), [["korvel", true], ["codex-appserver", true], ["claude-cli", false]]);
  const detail = (await json("GET", "/api/work/runtimes/codex-appserver/detail")).body;
  assert.deepEqual(detail.tasks.map((task: Record<string, unknown>) => [task.id, task.project_name, task.run_count, task.status]), [["r-cache", "Korvel 桌面端", 1, "completed"]]);
  assert.equal((await json("GET", "/api/work/runtimes/none/detail")).status, 404);
});

test("browser: the whole configuration is saved; refusals are plain text; the status follows a launch", async () => {
  assert.equal((await json("PUT", "/api/browser/config", { enabled: false, host: "localhost", port: 9333 })).status, 200);
  assert.deepEqual((await json("GET", "/api/browser/config")).body, { enabled: false, host: "localhost", port: 9333 });
  const refused = await call(server.port, "PUT", "/api/browser/config", { json: { enabled: true, host: "h", port: 0 } });
  assert.deepEqual([refused.status, refused.body], [422, "端口须在 1 到 65535 之间"]);
  assert.deepEqual((await json("GET", "/api/browser/status")).body, { connected: false, browser: "", reason: "localhost:9333 无响应" });
  assert.deepEqual((await json("POST", "/api/browser/launch?sync=true")).body, { ok: true, port: 9333, error: "" });
  assert.equal((await json("GET", "/api/browser/status")).body.connected, true);
});
