import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { after, before, test } from "node:test";
import { call, SERVER_BUNDLE, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer()));
after(() => server.stop());

test("settings: seeded with type and description, changed with PUT, invalid bodies refused", async () => {
  const items = async () => JSON.parse((await call(server.port, "GET", "/api/settings")).body).items;
  const values = async () => (await items()).map(({ key, value }: { key: string; value: string }) => [key, value]);
  const seeded = await items();
  assert.deepEqual(seeded.slice(0, 2), [
    { key: "CHAT_FONT_SIZE", value: "14", type: "int", description: "聊天区正文字号（像素）", default: "14" },
    { key: "UI_SCALE", value: "100", type: "int", description: "界面缩放百分比", default: "100" },
  ]);
  assert.deepEqual([...new Set(seeded.map((item: { type: string }) => item.type))].sort(), ["bool", "float", "int", "path", "str"]);

  const put = await call(server.port, "PUT", "/api/settings/UI_SCALE", { json: { value: "125" } });
  assert.deepEqual([put.status, JSON.parse(put.body)], [200, { key: "UI_SCALE", value: "125" }]);
  await call(server.port, "PUT", "/api/settings/THEME%20NAME", { json: { value: "" } });
  const after = await values();
  assert.deepEqual(after[1], ["UI_SCALE", "125"]);
  assert.deepEqual(after.at(-1), ["THEME NAME", ""]);
  assert.deepEqual((await items()).at(-1), { key: "THEME NAME", value: "", type: "str" });

  for (const json of [{ value: 125 }, {}, [], "125"]) {
    const refused = await call(server.port, "PUT", "/api/settings/UI_SCALE", { json });
    assert.equal(refused.status, 422, JSON.stringify(json));
    assert.equal(JSON.parse(refused.body).detail, "value must be a text");
  }
  const notJson = await call(server.port, "PUT", "/api/settings/UI_SCALE", {
    headers: { "Content-Type": "application/json" },
  });
  assert.equal(notJson.status, 400);
});

test("READY once on standard output, then one line per request", async () => {
  await call(server.port, "GET", "/api/health?x=1");
  // The line is written when the answer has gone out, so it may follow the answer.
  await server.outputMatching(/^GET \/api\/health 200 \d+ms$/m);
  assert.equal(server.stdout().split("\n").filter((line) => line === "READY").length, 1);
});

test("a bad environment ends the server with an error text and no READY", async () => {
  const child = spawn(process.execPath, [SERVER_BUNDLE], { env: { KORVEL_PORT: "http" }, stdio: "pipe" });
  let stdout = "";
  let stderr = "";
  child.stdout.on("data", (chunk) => (stdout += chunk));
  child.stderr.on("data", (chunk) => (stderr += chunk));
  const code = await new Promise((done) => child.on("close", done));
  assert.equal(code, 2);
  assert.equal(stdout, "");
  assert.match(stderr, /KORVEL_PORT is not a port number: http/);
});
