import assert from "node:assert/strict";
import { spawn } from "node:child_process";
import { setTimeout as sleep } from "node:timers/promises";
import { test } from "node:test";
import { call, startServer } from "./server-process";

// Generous bound: the server polls its parent every 500 ms.
const EXIT_LIMIT_MS = 10_000;

test("the server exits with 0 once its parent process is gone", async () => {
  const parent = spawn(process.execPath, ["-e", "setInterval(() => {}, 1000)"], { stdio: "ignore" });
  const parentGone = new Promise((done) => parent.once("exit", done));
  const server = await startServer({ KORVEL_PARENT_PID: String(parent.pid) });
  try {
    assert.equal((await call(server.port, "GET", "/api/health")).status, 200);
    parent.kill("SIGKILL");
    await parentGone;
    const outcome = await Promise.race([server.exited, sleep(EXIT_LIMIT_MS, "still running", { ref: false })]);
    assert.equal(outcome, 0);
  } finally {
    parent.kill("SIGKILL");
    await server.stop();
  }
});
