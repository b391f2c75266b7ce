import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { ThreadTable, type ThreadRecord } from "../src/routes/thread-table";
import { call, startServer, callJson, type RunningServer } from "./server-process";

function record(id: string, updated_at: string, pinned = false): ThreadRecord {
  return {
    id,
    title: id,
    created_at: updated_at,
    updated_at,
    pinned,
    favorite: false,
    parent_id: null,
    bound_skill: "",
    work_dir: "",
    channel_id: null,
    channel_peer_id: null,
  };
}

test("pages follow the display order and end with a null cursor", () => {
  const table = new ThreadTable();
  const rows = Array.from({ length: 20 }, (_, i) => record(`t${i}`, `2026-01-${String(i + 1).padStart(2, "0")}T00:00:00.000Z`));
  rows.push(record("old-pinned", "2020-01-01T00:00:00.000Z", true));
  table.replaceAll(rows);

  const first = table.page(15, null);
  assert.deepEqual(
    [first.items.length, first.items[0]?.id, first.items[1]?.id, first.has_more, first.next_cursor],
    [15, "old-pinned", "t19", true, "15"],
  );
  const next = table.page(15, first.next_cursor);
  assert.deepEqual(
    [next.items.map((t) => t.id), next.has_more, next.next_cursor],
    [["t5", "t4", "t3", "t2", "t1", "t0"], false, null],
  );
  assert.equal(table.page(15, "not-a-cursor").items[0]?.id, "old-pinned");
});

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_CONTROL: "1" })));
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

const json = (method: string, path: string, body?: unknown) => callJson(server.port, method, path, body);

test("the seeded list pages with cursors, in one timestamp form", async () => {
  const first = await json("GET", "/api/threads?limit=15");
  assert.equal(first.status, 200);
  assert.equal(first.body.items.length, 15);
  assert.equal(first.body.has_more, true);
  assert.equal(first.body.items[0].pinned, true);
  for (const item of first.body.items) assert.match(item.updated_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}Z$/);
  const next = await json("GET", `/api/threads?limit=15&cursor=${first.body.next_cursor}`);
  assert.equal(next.body.has_more, false);
  assert.equal(next.body.next_cursor, null);
  const ids = [...first.body.items, ...next.body.items].map((t: ThreadRecord) => t.id);
  assert.equal(new Set(ids).size, ids.length);
  assert.equal((await json("GET", "/api/threads?limit=0")).status, 422);
});

test("create, change one field at a time, delete", async () => {
  const created = await json("POST", "/api/threads", { title: "新对话", bound_skill: "", work_dir: "", parent_id: null });
  assert.equal(created.status, 200);
  const id: string = created.body.id;
  assert.match(id, /^[A-Za-z0-9_-]+$/);

  const cases: ReadonlyArray<readonly [unknown, number]> = [
    [{ title: "  改名  " }, 200],
    [{ pinned: true }, 200],
    [{ favorite: true }, 200],
    [{ title: "   " }, 422],
    [{ pinned: "yes" }, 422],
    [{ title: "a", pinned: true }, 422],
  ];
  for (const [body, status] of cases) {
    assert.equal((await json("PATCH", `/api/threads/${id}`, body)).status, status, JSON.stringify(body));
  }
  const head = (await json("GET", "/api/threads?limit=1")).body.items[0];
  assert.deepEqual([head.id, head.title, head.pinned, head.favorite], [id, "改名", true, true]);

  assert.equal((await json("POST", "/api/threads", { title: "x", parent_id: "missing" })).status, 422);
  const fork = await json("POST", "/api/threads", { title: "改名 · 分支", parent_id: id });
  assert.equal(fork.body.parent_id, id);

  assert.equal((await json("DELETE", `/api/threads/${id}`)).status, 200);
  assert.equal((await json("DELETE", `/api/threads/${id}`)).status, 404);
  assert.equal((await json("PATCH", `/api/threads/${id}`, { pinned: false })).status, 404);
});

test("models: catalogue, a switch to an offered model, refusals", async () => {
  const catalogue = await json("GET", "/api/models");
  assert.equal(catalogue.body.current, "deepseek-chat");
  assert.ok(catalogue.body.groups.length > 0);
  assert.equal((await json("POST", "/api/model", { model: "qwen-max", provider: "qwen" })).status, 200);
  assert.equal((await json("GET", "/api/models")).body.current_provider, "qwen");
  assert.equal((await json("POST", "/api/model", { model: "qwen-max", provider: "deepseek" })).status, 404);
  assert.equal((await json("POST", "/api/model", { model: 1 })).status, 422);
});

test("article state: the JSON text sent is answered as an object", async () => {
  assert.deepEqual((await json("GET", "/api/wechat/t-article/state")).body, {});
  const state = JSON.stringify({ activeTheme: "warm", cards: { k1: { path: "/tmp/a.png" } } });
  assert.equal((await json("PUT", "/api/wechat/t-article/state", { state })).status, 200);
  assert.deepEqual((await json("GET", "/api/wechat/t-article/state")).body, JSON.parse(state));
  assert.equal((await json("PUT", "/api/wechat/t-article/state", { state: "{" })).status, 422);
  assert.equal((await json("PUT", "/api/wechat/t-article/state", { state: { activeTheme: "x" } })).status, 422);
});

test("channels, projects and requirements are listed", async () => {
  const channels = (await json("GET", "/api/channels")).body.items;
  assert.ok(channels.every((c: { id: unknown; type: unknown }) => typeof c.id === "string" && typeof c.type === "string"));
  const projects = (await json("GET", "/api/work/projects")).body.items;
  const requirements = await json("GET", `/api/work/projects/${projects[0].id}/requirements`);
  assert.equal(requirements.status, 200);
  assert.ok(Array.isArray(requirements.body.items));
  assert.equal((await json("GET", "/api/work/projects/nope/requirements")).status, 404);
});
