#!/usr/bin/env node
// Entry-chunk size, time to first render and time to the first conversation row of the main
// page, with the views loaded lazily (the normal build) next to the same page built as one
// chunk, measured in one run.
//
// Run from the repository root, after `npm ci` in web/ and `npm run build` in standin/:
//   node bench/frontend/entry-bench.mjs [--runs 20]
// Both variants are built into temporary folders (web/dist is not touched), served on loopback
// ports, and loaded in Debian's Chromium with a stand-in for the shell's API that answers
// get_api_port with the port of a stand-in server. Each load uses a fresh browser context (cold
// cache); "first render" is the page time at which #root first gets content, "first row" the
// page time (from navigation) at which the sidebar shows its first conversation.
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { gzipSync } from "node:zlib";

import { option } from "../lib/options.mjs";
import { freePort, startStandin } from "../lib/servers.mjs";
import { fromWeb, launchChromium, webRoot } from "../lib/web.mjs";

const { build, preview } = await fromWeb("vite/dist/node/index.js");

// The style tooling finds its configuration from the working folder.
process.chdir(webRoot);

const runs = Number(option("runs", 20));

async function buildVariant(name, output) {
  const outDir = mkdtempSync(path.join(tmpdir(), `korvel-bench-${name}-`));
  await build({ root: webRoot, logLevel: "error", build: { outDir, emptyOutDir: true, rollupOptions: { output } } });
  const html = readFileSync(path.join(outDir, "index.html"), "utf8");
  const entry = html.match(/<script type="module" crossorigin src="([^"]+)"/)[1];
  const bytes = readFileSync(path.join(outDir, entry));
  return { name, outDir, entry, raw: bytes.length, gzip: gzipSync(bytes).length };
}

function fakeShell(port) {
  window.__KORVEL__ = {
    core: {
      invoke: (cmd) => Promise.resolve(cmd === "get_api_port" ? port : null),
      Channel: class {},
    },
  };
  window.__KORVEL_IPC__ = {};
  new MutationObserver((_, observer) => {
    const rootElement = document.getElementById("root");
    if (rootElement?.firstChild) window.__firstRenderMs ??= performance.now();
    if (document.querySelector("[data-thread-id]")) {
      window.__firstRowMs = performance.now();
      observer.disconnect();
    }
  }).observe(document, { childList: true, subtree: true });
}

async function pageTimes(browser, url, standinPort) {
  const context = await browser.newContext();
  await context.addInitScript(fakeShell, standinPort);
  const page = await context.newPage();
  await page.goto(url);
  const times = await page
    .waitForFunction(() => window.__firstRowMs && { render: window.__firstRenderMs, row: window.__firstRowMs })
    .then((handle) => handle.jsonValue());
  await context.close();
  return times;
}

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const kb = (bytes) => `${(bytes / 1024).toFixed(1)} KiB`;

const variants = [await buildVariant("lazy", {}), await buildVariant("one-chunk", { inlineDynamicImports: true })];
const ports = await Promise.all(variants.map(() => freePort()));
const servers = await Promise.all(
  variants.map((v, i) =>
    preview({ root: webRoot, logLevel: "silent", build: { outDir: v.outDir }, preview: { host: "127.0.0.1", port: ports[i], strictPort: true } }),
  ),
);
const standin = await startStandin(ports.map((port) => `http://127.0.0.1:${port}`));
const browser = await launchChromium();

try {
  const times = variants.map(() => []);
  // Interleaved, so that both variants see the same machine load.
  for (let run = 0; run < runs; run++) {
    for (let i = 0; i < variants.length; i++) {
      times[i].push(await pageTimes(browser, `http://127.0.0.1:${ports[i]}/`, standin.port));
    }
  }
  const [lazy] = variants;
  const medianOf = (i, key) => median(times[i].map((t) => t[key]));
  // Each figure beside the one-chunk build's, measured in the same run.
  const ratio = (i, key) => (medianOf(i, key) / medianOf(1, key)).toFixed(3);
  console.log(`runs: ${runs} per variant`);
  variants.forEach((v, i) => {
    console.log(
      `${v.name.padEnd(10)} entry ${kb(v.raw).padStart(10)} (gzip ${kb(v.gzip).padStart(9)}, ${(v.gzip / lazy.gzip).toFixed(3)}x)` +
        `  first render median ${medianOf(i, "render").toFixed(1)} ms (${ratio(i, "render")}x)` +
        `  first row median ${medianOf(i, "row").toFixed(1)} ms (${ratio(i, "row")}x)`,
    );
  });
} finally {
  await browser.close();
  standin.stop();
  await Promise.all(servers.map((server) => server.close()));
  for (const v of variants) rmSync(v.outDir, { recursive: true, force: true });
}
