// Loopback servers for the benchmarks: a free port, and the stand-in server.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import path from "node:path";

import { root } from "./web.mjs";

export function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// The built stand-in on a free port, answering pages from `pageOrigins`; resolves once it is ready.
export async function startStandin(pageOrigins) {
  const port = await freePort();
  const child = spawn(process.execPath, [path.join(root, "standin", "dist", "korvel-server.js")], {
    env: { ...process.env, KORVEL_PORT: String(port), KORVEL_STANDIN_ORIGINS: pageOrigins.join(",") },
    stdio: ["ignore", "pipe", "inherit"],
  });
  await new Promise((resolve) => {
    let out = "";
    child.stdout.setEncoding("utf8").on("data", (chunk) => {
      out += chunk;
      if (/^READY$/m.test(out)) resolve();
    });
  });
  child.stdout.resume();
  return { port, url: `http://127.0.0.1:${port}`, stop: () => child.kill("SIGTERM") };
}
