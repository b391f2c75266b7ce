import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { call, callJson, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_CONTROL: "1" })));
after(() => server.stop());

const path = "/workspace/demo/notes.md";
const fileUrl = (file: string) => `/api/files?path=${encodeURIComponent(file)}`;

test("a seeded file is read with its type and size, and a write is read back until the reset", async () => {
  const first = await call(server.port, "GET", fileUrl(path));
  assert.equal(first.status, 200);
  assert.match(String(first.headers["content-type"]), /^text\/markdown/);
  const head = await call(server.port, "HEAD", fileUrl(path));
  assert.equal(head.headers["content-length"], String(Buffer.byteLength(first.body)));
  assert.equal(head.body, "");

  assert.equal((await callJson(server.port, "PUT", "/api/fs/write", { path, content: "新的内容 ✓" })).status, 200);
  assert.equal((await call(server.port, "GET", fileUrl(path))).body, "新的内容 ✓");

  await call(server.port, "POST", "/__control/reset");
  assert.equal((await call(server.port, "GET", fileUrl(path))).body, first.body);
});

test("missing files, bad bodies and places outside the user's folders are refused", async () => {
  assert.equal((await call(server.port, "GET", fileUrl("/workspace/demo/none.md"))).status, 404);
  const cases: Array<[unknown, number]> = [
    [{ path }, 422],
    [{ path: "/etc/passwd", content: "x" }, 403],
    [{ path: "/workspace/demo/../../etc/x", content: "x" }, 403],
  ];
  for (const [body, status] of cases) assert.equal((await callJson(server.port, "PUT", "/api/fs/write", body)).status, status, JSON.stringify(body));
});
