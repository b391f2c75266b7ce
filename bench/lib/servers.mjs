// Loopback servers for the benchmarks: a free port, and the stand-in server.
import { spawn } from "node:child_process";
import { createServer } from "node:net";
import path from "node:path";

import { fromWeb, root, webRoot } from "./web.mjs";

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

// web/dist served on a free loopback port with /api/ (the terminal's socket too) forwarded to a
// stand-in of its own; `close` stops both.
export async function serveBuiltPage() {
  const { preview } = await fromWeb("vite/dist/node/index.js");
  const port = await freePort();
  const baseUrl = `http://127.0.0.1:${port}`;
  const standin = await startStandin([baseUrl]);
  process.chdir(webRoot);
  const server = await preview({
    root: webRoot,
    configFile: path.join(webRoot, "vite.config.ts"),
    logLevel: "silent",
    build: { outDir: path.join(webRoot, "dist") },
    preview: { host: "127.0.0.1", port, strictPort: true, proxy: { "/api": { target: standin.url, ws: true } } },
  });
  return {
    baseUrl,
    standin,
    close: async () => {
      await server.close();
      standin.stop();
    },
  };
}
