import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { call, startServer, callJson, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer()));
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

const json = (method: string, path: string, body?: unknown) => callJson(server.port, method, path, body);

test("SOPs: a name holding a slash is one segment; saving changes the document and the list, deleting removes it", async () => {
  const list = async () => (await json("GET", "/api/sops")).body.items as Array<{ name: string; size: number; excerpt: string }>;
  assert.deepEqual((await list()).map((sop) => sop.name), ["release", "code-review", "ops/oncall"]);

  assert.equal((await json("PUT", "/api/sops/ops%2Foncall", { content: "# 值班\n\n新的说明" })).status, 200);
  assert.deepEqual((await json("GET", "/api/sops/ops%2Foncall")).body, { title: "值班手册", content: "# 值班\n\n新的说明" });
  const changed = (await list()).find((sop) => sop.name === "ops/oncall");
  assert.deepEqual([changed?.excerpt, changed?.size], ["新的说明", Buffer.byteLength("# 值班\n\n新的说明")]);

  assert.equal((await json("DELETE", "/api/sops/ops%2Foncall")).status, 200);
  assert.equal((await json("GET", "/api/sops/ops%2Foncall")).status, 404);
  const items = (await json("GET", "/api/context-items")).body.items as Array<{ type: string; name: string }>;
  assert.deepEqual(items.filter((item) => item.type === "sop").map((item) => item.name), ["release", "code-review"]);
  assert.equal((await json("PUT", "/api/sops/release", { content: 3 })).status, 422);
});

test("providers: the summary follows keys, switches and models; 200 models for paging", async () => {
  const summary = async (id: string) =>
    ((await json("GET", "/api/providers?view=summary")).body.items as Array<Record<string, unknown>>).find((p) => p.id === id);
  assert.equal((await summary("openrouter"))?.model_count, 200);
  assert.deepEqual([(await summary("qwen"))?.has_key, (await summary("qwen"))?.enabled], [false, false]);

  await json("PUT", "/api/providers/qwen", { api_key: "sk-new" });
  await json("POST", "/api/providers/qwen/enable", { enabled: true });
  const added = await json("POST", "/api/providers/qwen/models", { model: " qwen-long " });
  assert.deepEqual(added.body.custom_models, ["qwen-long"]);
  assert.deepEqual(await summary("qwen"), {
    id: "qwen", name: "通义千问", base_url: "https://dashscope.aliyuncs.com/compatible-mode/v1", enabled: true,
    active: false, builtin: true, has_key: true, model_count: 3, current_model: "qwen-max",
  });
  assert.deepEqual((await json("POST", "/api/providers/qwen/credential")).body, { api_key: "sk-new" });
  assert.equal((await json("DELETE", "/api/providers/qwen")).status, 404);
});

test("overrides keep only what differs from the automatic record", async () => {
  const detail = (await json("GET", "/api/providers/deepseek")).body;
  const auto = detail.automatic_model_capabilities["deepseek-chat"];
  const saved = await json("POST", "/api/providers/deepseek/models/config", { ...auto, model: "deepseek-chat", context_window: 100000, vision: true });
  assert.deepEqual(saved.body.model_configs, { "deepseek-chat": { context_window: 100000, vision: true } });
  assert.equal(saved.body.resolved_windows["deepseek-chat"], 100000);
  const cleared = await json("POST", "/api/providers/deepseek/models/config", { ...auto, model: "deepseek-chat" });
  assert.deepEqual(cleared.body.model_configs, {});
});

test("account sign-in: status, login, usage and logout", async () => {
  assert.equal((await json("GET", "/api/oauth/claude/status")).body.connected, false);
  assert.equal((await json("GET", "/api/oauth/claude/usage")).status, 401);
  assert.equal((await json("POST", "/api/oauth/claude/login")).body.connected, true);
  assert.equal((await json("GET", "/api/oauth/claude/usage")).body.five_hour.utilization, 0.42);
  assert.equal((await json("POST", "/api/oauth/claude/logout")).body.connected, false);
});

test("environment and tools", async () => {
  const env = (await json("GET", "/api/env?refresh=true")).body;
  assert.deepEqual(env.tools.wget, { version: null, install_command: "sudo apt-get install -y wget" });
  const tools = (await json("GET", "/api/tools")).body as Array<{ function: { name: string } }>;
  assert.ok(tools.some((tool) => tool.function.name === "current_time"));
});
