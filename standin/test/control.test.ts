import assert from "node:assert/strict";
import { after, before, beforeEach, describe, test } from "node:test";
import { call, startServer, type RunningServer } from "./server-process";

describe("with control routes", () => {
  let server: RunningServer;
  before(async () => (server = await startServer({ KORVEL_STANDIN_CONTROL: "1" })));
  after(() => server.stop());
  beforeEach(() => call(server.port, "POST", "/__control/reset"));

  const script = (json: unknown) => call(server.port, "POST", "/__control/script", { json });
  const statuses = async (method: string, path: string, count: number) => {
    const seen: number[] = [];
    for (let i = 0; i < count; i++) seen.push((await call(server.port, method, path)).status);
    return seen;
  };

  test("a scripted failure answers with its status, reason phrase and CORS, then the route answers again", async () => {
    await script({ route: "/api/settings", status: 500, times: 1 });
    const failed = await call(server.port, "GET", "/api/settings", { headers: { Origin: "korvel://localhost" } });
    assert.deepEqual(
      [failed.status, failed.reason, failed.headers["access-control-allow-origin"], JSON.parse(failed.body)],
      [500, "Internal Server Error", "korvel://localhost", { detail: "Internal Server Error" }],
    );
    assert.equal((await call(server.port, "GET", "/api/settings")).status, 200);
  });

  test("scripts match by path or pattern and method, are used in order and run out", async () => {
    await script({ route: "/api/settings/{key}", method: "put", status: 503, times: 2 });
    await script({ route: "/api/nope", status: 200, body: "plain text" });
    assert.deepEqual(await statuses("PUT", "/api/settings/A", 3), [503, 503, 400]);
    assert.deepEqual(await statuses("GET", "/api/settings/A", 1), [405]);
    const text = await call(server.port, "GET", "/api/nope");
    assert.deepEqual([text.status, text.headers["content-type"], text.body], [200, "text/plain; charset=utf-8", "plain text"]);
    assert.deepEqual(await statuses("GET", "/api/nope", 2), [200, 200]);
  });

  test("a scripted delay holds the answer back while other requests are served", async () => {
    await script({ route: "/api/health", delayMs: 800, times: 1 });
    let delayedDone = false;
    const delayed = call(server.port, "GET", "/api/health").then((answer) => {
      delayedDone = true;
      return answer;
    });
    assert.equal((await call(server.port, "GET", "/api/settings")).status, 200);
    assert.equal(delayedDone, false);
    assert.deepEqual(JSON.parse((await delayed).body), { status: "ok" });
  });

  test("invalid scripts are refused", async () => {
    const cases = [{}, { route: "api/health" }, { route: "/api/health", status: 99 }, { route: "/x", delayMs: -1 }, { route: "/x", times: 0 }];
    for (const json of cases) assert.equal((await script(json)).status, 400, JSON.stringify(json));
  });

  test("reset drops scripts and restores the seeded data; the log lists API requests only", async () => {
    await call(server.port, "PUT", "/api/settings/UI_SCALE", { json: { value: "150" } });
    await script({ route: "/api/health", status: 500 });
    await call(server.port, "POST", "/__control/reset");
    await call(server.port, "GET", "/api/health");
    const settings = JSON.parse((await call(server.port, "GET", "/api/settings")).body).items;
    assert.deepEqual(settings[1], { key: "UI_SCALE", value: "100", type: "int", description: "界面缩放百分比", default: "100" });

    const log = JSON.parse((await call(server.port, "GET", "/__control/log")).body).items;
    assert.deepEqual(
      log.map((entry: { method: string; path: string; status: number }) => [entry.method, entry.path, entry.status]),
      [
        ["GET", "/api/health", 200],
        ["GET", "/api/settings", 200],
      ],
    );
  });
});

test("without KORVEL_STANDIN_CONTROL=1 the control routes do not exist", async () => {
  const server = await startServer();
  try {
    for (const [method, path] of [["POST", "/__control/script"], ["POST", "/__control/reset"], ["GET", "/__control/log"]]) {
      assert.equal((await call(server.port, method!, path!, { json: { route: "/api/health", status: 500 } })).status, 404);
    }
    assert.equal((await call(server.port, "GET", "/api/health")).status, 200);
  } finally {
    await server.stop();
  }
});
