#!/usr/bin/env node
// How the chat view copes with size: a 1,000-message conversation opened and scrolled, and an
// answer of 5,000 stream events applied once per animation frame next to the same stream
// applied event by event, measured in one run.
//
// Run from the repository root, after `npm ci` in web/ and `npm run build` in standin/:
//   node bench/chat/chat-bench.mjs [--events 5000] [--exchanges 500]
// The page is built into a temporary folder (web/dist is not touched), served on a loopback port
// with /api/ forwarded to a stand-in server, and loaded in Debian's Chromium. Frame times come
// from the page's own animation frames; CPU idle is one minus the main thread's task time
// (Chromium's performance metrics) over the two seconds after the answer has finished. The
// unbatched variant runs every animation-frame callback at once, so each event is applied and
// rendered on its own.
import { spawn } from "node:child_process";
import { mkdtempSync, rmSync } from "node:fs";
import { createServer } from "node:net";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
const webRoot = path.join(root, "web");
const fromWeb = (file) => import(pathToFileURL(path.join(webRoot, "node_modules", file)).href);
const { build, preview } = await fromWeb("vite/dist/node/index.js");
const { chromium } = await fromWeb("playwright-core/index.mjs");

process.chdir(webRoot);

const argument = (name, fallback) => {
  const index = process.argv.indexOf(name);
  return index > 0 ? Number(process.argv[index + 1]) : fallback;
};
const EVENTS = argument("--events", 5_000);
const EXCHANGES = argument("--exchanges", 500);
const IDLE_WINDOW_MS = 2_000;

function freePort() {
  return new Promise((resolve) => {
    const probe = createServer().listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

async function startStandin(pageOrigin) {
  const port = await freePort();
  const child = spawn(process.execPath, [path.join(root, "standin", "dist", "korvel-server.js")], {
    env: { ...process.env, KORVEL_PORT: String(port), KORVEL_STANDIN_ORIGINS: pageOrigin },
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
  return { url: `http://127.0.0.1:${port}`, stop: () => child.kill("SIGTERM") };
}

async function call(standin, method, route, body) {
  const answer = await fetch(standin.url + route, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return answer.text();
}

async function newConversation(standin, title) {
  return JSON.parse(await call(standin, "POST", "/api/threads", { title, bound_skill: "", work_dir: "", parent_id: null })).id;
}

// Records every animation frame's distance to the previous one, through the browser's own
// frame callback even when the page's is replaced.
function frameRecorder(unbatched) {
  const nativeFrame = window.requestAnimationFrame.bind(window);
  window.__frames = [];
  let last = 0;
  const tick = (time) => {
    if (window.__recording && last > 0) window.__frames.push(time - last);
    last = time;
    nativeFrame(tick);
  };
  nativeFrame(tick);
  if (unbatched) {
    window.requestAnimationFrame = (callback) => {
      callback(performance.now());
      return 0;
    };
  }
}

function summarise(frames) {
  const sorted = [...frames].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))] ?? 0;
  const mean = frames.reduce((sum, f) => sum + f, 0) / Math.max(frames.length, 1);
  return { frames: frames.length, mean: mean.toFixed(1), p95: at(0.95).toFixed(1), max: (sorted.at(-1) ?? 0).toFixed(1), over50: frames.filter((f) => f > 50).length };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((metric) => metric.name === "TaskDuration")?.value ?? 0;
}

async function openPage(browser, baseUrl, unbatched) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(frameRecorder, unbatched);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  return { page, cdp };
}

async function measureStream(browser, baseUrl, standin, unbatched) {
  const thread = await newConversation(standin, unbatched ? "逐个事件" : "按帧合并");
  const { page, cdp } = await openPage(browser, baseUrl, unbatched);
  await page.goto(`${baseUrl}/c/${thread}`);
  await page.getByLabel("消息输入框").waitFor();
  await page.getByLabel("消息输入框").fill(`#burst-${EVENTS}`);
  await page.evaluate(() => (window.__recording = true));
  const started = Date.now();
  await page.getByLabel("消息输入框").press("Enter");
  await page.locator('[data-message-role="assistant"][data-streaming="false"]').waitFor({ timeout: 600_000 });
  const applyMs = Date.now() - started;
  const frames = await page.evaluate(() => {
    window.__recording = false;
    return window.__frames.splice(0);
  });
  const before = await taskSeconds(cdp);
  await page.waitForTimeout(IDLE_WINDOW_MS);
  const busy = (await taskSeconds(cdp)) - before;
  await page.close();
  return { variant: unbatched ? "event by event" : "per frame", applyMs, ...summarise(frames), idlePercent: (100 * (1 - busy / (IDLE_WINDOW_MS / 1000))).toFixed(1) };
}

async function measureLongConversation(browser, baseUrl, standin) {
  const thread = await newConversation(standin, "一千条消息");
  for (let i = 1; i <= EXCHANGES; i++) await call(standin, "POST", "/api/chat", { thread_id: thread, message: `#quick 第 ${i} 问` });
  const { page } = await openPage(browser, baseUrl, false);
  const opening = Date.now();
  await page.goto(`${baseUrl}/c/${thread}`);
  await page.locator("[data-message-role]").nth(11).waitFor();
  const openMs = Date.now() - opening;
  const earlier = page.getByRole("button", { name: /加载更早的/ });
  const messages = page.locator("[data-message-role]");
  const stepTimes = [];
  while ((await earlier.count()) > 0) {
    const shown = await messages.count();
    const started = Date.now();
    await earlier.click();
    await page.waitForFunction((before) => document.querySelectorAll("[data-message-role]").length > before, shown);
    stepTimes.push(Date.now() - started);
  }
  const shownAtEnd = await messages.count();
  await page.evaluate(() => (window.__recording = true));
  await page.evaluate(async () => {
    const viewport = document.querySelector("[data-transcript]");
    for (let top = 0; top <= viewport.scrollHeight; top += 400) {
      viewport.scrollTop = top;
      await new Promise((done) => setTimeout(done, 16));
    }
  });
  const frames = await page.evaluate(() => {
    window.__recording = false;
    return window.__frames.splice(0);
  });
  await page.close();
  const sorted = [...stepTimes].sort((a, b) => a - b);
  return { messages: shownAtEnd, openMs, olderSteps: stepTimes.length, olderStepMedianMs: sorted[Math.floor(sorted.length / 2)], olderStepMaxMs: sorted.at(-1), scroll: summarise(frames) };
}

const outDir = mkdtempSync(path.join(tmpdir(), "korvel-chat-bench-"));
await build({ root: webRoot, logLevel: "error", build: { outDir, emptyOutDir: true } });
const pagePort = await freePort();
const baseUrl = `http://127.0.0.1:${pagePort}`;
const standin = await startStandin(baseUrl);
const server = await preview({
  root: webRoot,
  logLevel: "silent",
  build: { outDir },
  preview: { host: "127.0.0.1", port: pagePort, strictPort: true, proxy: { "/api": { target: standin.url } } },
});
const browser = await chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] });
try {
  const long = await measureLongConversation(browser, baseUrl, standin);
  console.log(`long conversation: ${long.messages} messages, open ${long.openMs} ms, ${long.olderSteps} older steps (median ${long.olderStepMedianMs} ms, max ${long.olderStepMaxMs} ms)`);
  console.log(`  scroll frames: ${JSON.stringify(long.scroll)}`);
  const rows = [await measureStream(browser, baseUrl, standin, false), await measureStream(browser, baseUrl, standin, true)];
  console.log(`stream of ${EVENTS} events (frame ms; idle after the stream):`);
  console.table(rows);
  const [batched, unbatched] = rows;
  console.log(`apply time ratio (event by event / per frame): ${(unbatched.applyMs / batched.applyMs).toFixed(2)}`);
} finally {
  await browser.close();
  await server.close();
  standin.stop();
  rmSync(outDir, { recursive: true, force: true });
}
