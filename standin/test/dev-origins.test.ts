// The front end's development server is trusted only when the environment asks for it: by
// default a page on its port can neither read a route nor open the terminal socket.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { WebSocket } from "ws";
import { DEV_SERVER_ORIGINS } from "../src/config";
import { call, startServer, type RunningServer } from "./server-process";

/** The status the terminal socket's upgrade is answered with: 101 when it opened. */
function upgradeStatus(port: number, origin: string): Promise<number> {
  const socket = new WebSocket(`ws://127.0.0.1:${port}/api/terminal/ws`, { origin });
  return new Promise((done, reject) => {
    socket.once("open", () => {
      socket.close();
      done(101);
    });
    socket.once("unexpected-response", (_req, res) => {
      socket.terminate();
      done(res.statusCode ?? 0);
    });
    socket.once("error", reject);
  });
}

const cases: Array<{ name: string; env: Record<string, string>; status: number; upgrade: number }> = [
  { name: "by default", env: {}, status: 403, upgrade: 403 },
  { name: "with KORVEL_DEV_ORIGINS=1", env: { KORVEL_DEV_ORIGINS: "1" }, status: 200, upgrade: 101 },
];

for (const { name, env, status, upgrade } of cases) {
  describe(`the development server's origins ${name}`, () => {
    let server: RunningServer;
    before(async () => (server = await startServer(env)));
    after(() => server.stop());

    for (const origin of DEV_SERVER_ORIGINS) {
      test(`a request and a terminal socket from ${origin}`, async () => {
        const answer = await call(server.port, "GET", "/api/webhooks", { headers: { Origin: origin } });
        assert.equal(answer.status, status);
        assert.equal(answer.headers["access-control-allow-origin"], status === 200 ? origin : undefined);
        assert.equal(await upgradeStatus(server.port, origin), upgrade);
      });
    }

    test("the shell's own origin is trusted either way", async () => {
      const answer = await call(server.port, "GET", "/api/webhooks", { headers: { Origin: "korvel://localhost" } });
      assert.equal(answer.status, 200);
      assert.equal(await upgradeStatus(server.port, "korvel://localhost"), 101);
    });
  });
}
