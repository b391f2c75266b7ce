#!/usr/bin/env node
// How the chat view copes with size, against the page as it is at a baseline commit, both
// measured in one run: an answer of 5,000 stream events, and a 1,000-message conversation
// opened (beside a 20-message one), paged back to its start and scrolled. Frame times are
// reported as ratios to the p95 frame of the same page at rest, since the machines are noisy.
//
// Run from the repository root, after `npm ci` in web/ and `npm run build` in standin/:
//   node bench/chat/chat-bench.mjs [--events 5000] [--exchanges 500] [--baseline COMMIT]
// Each variant is built into a temporary folder (web/dist is not touched; the baseline from
// `git archive`, with this tree's node_modules), served on a loopback port with /api/
// forwarded to one stand-in server, and loaded in Debian's Chromium. Frame times come from the
// page's own animation frames; CPU idle is one minus the main thread's task time (Chromium's
// performance metrics) over the two seconds after the answer has finished.
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, symlinkSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";

import { option } from "../lib/options.mjs";
import { frameRecorder, percentile, record } from "../lib/page-metrics.mjs";
import { freePort, startStandin } from "../lib/servers.mjs";
import { fromWeb, launchChromium, root, webRoot } from "../lib/web.mjs";

const { build, preview } = await fromWeb("vite/dist/node/index.js");

const EVENTS = Number(option("events", 5_000));
const EXCHANGES = Number(option("exchanges", 500));
const SHORT_EXCHANGES = 10;
// By default the commit this branch left main at, whose packages this tree still has.
const BASELINE = option("baseline", execFileSync("git", ["-C", root, "merge-base", "HEAD", "main"], { encoding: "utf8" }).trim().slice(0, 12));
const IDLE_WINDOW_MS = 2_000;
const REST_WINDOW_MS = 2_000;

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

async function seededConversation(standin, title, exchanges) {
  const thread = await newConversation(standin, title);
  for (let i = 1; i <= exchanges; i++) await call(standin, "POST", "/api/chat", { thread_id: thread, message: `#quick 第 ${i} 问` });
  return thread;
}

function summarise(frames, rest) {
  const p95 = percentile(frames, 0.95);
  const max = Math.max(0, ...frames);
  return { frames: frames.length, p95: p95.toFixed(1), max: max.toFixed(1), restP95: rest.toFixed(1), p95Ratio: p95 / rest, maxRatio: max / rest };
}

async function taskSeconds(cdp) {
  const { metrics } = await cdp.send("Performance.getMetrics");
  return metrics.find((metric) => metric.name === "TaskDuration")?.value ?? 0;
}

async function openPage(browser) {
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  await page.addInitScript(frameRecorder);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("Performance.enable");
  return { page, cdp };
}

/** The p95 frame of the page doing nothing. */
async function restP95(page) {
  return percentile(await record(page, () => page.waitForTimeout(REST_WINDOW_MS)), 0.95);
}

async function measureStream(browser, baseUrl, standin) {
  const thread = await newConversation(standin, "流式回答");
  const { page, cdp } = await openPage(browser);
  await page.goto(`${baseUrl}/c/${thread}`);
  const composer = page.getByLabel("消息输入框");
  await composer.waitFor();
  await composer.fill(`#burst-${EVENTS}`);
  const rest = await restP95(page);
  let applyMs = 0;
  const frames = await record(page, async () => {
    const started = Date.now();
    await composer.press("Enter");
    await page.locator('[data-message-role="assistant"][data-streaming="false"]').waitFor({ timeout: 600_000 });
    applyMs = Date.now() - started;
  });
  const before = await taskSeconds(cdp);
  await page.waitForTimeout(IDLE_WINDOW_MS);
  const busy = (await taskSeconds(cdp)) - before;
  await page.close();
  return { applyMs, idlePercent: 100 * (1 - busy / (IDLE_WINDOW_MS / 1000)), ...summarise(frames, rest) };
}

/** From navigation to the newest window of messages shown. */
async function openMs(browser, baseUrl, thread) {
  const { page } = await openPage(browser);
  const started = Date.now();
  await page.goto(`${baseUrl}/c/${thread}`);
  await page.locator("[data-message-role]").nth(11).waitFor();
  const ms = Date.now() - started;
  return { page, ms };
}

/** How many messages the transcript holds: its own count, or (on a page that mounts them all) the mounted ones. */
function handedToTranscript() {
  const rows = document.querySelector("[data-message-rows]")?.getAttribute("data-message-rows");
  return rows ? Number(rows) : document.querySelectorAll("[data-message-role]").length;
}

async function measureLongConversation(browser, baseUrl, threads) {
  const short = await openMs(browser, baseUrl, threads.short);
  await short.page.close();
  const { page, ms } = await openMs(browser, baseUrl, threads.long);
  const earlier = page.getByRole("button", { name: /加载更早的/ });
  const stepTimes = [];
  while ((await earlier.count()) > 0) {
    const before = await page.evaluate(handedToTranscript);
    const started = Date.now();
    await earlier.click();
    await page.waitForFunction(`(${handedToTranscript})() > ${before}`);
    stepTimes.push(Date.now() - started);
  }
  const mounted = await page.locator("[data-message-role]").count();
  const rest = await restP95(page);
  const frames = await record(page, () =>
    page.evaluate(async () => {
      const viewport = document.querySelector("[data-transcript]");
      for (let top = viewport.scrollHeight; top >= 0; top -= 400) {
        viewport.scrollTop = top;
        await new Promise((done) => setTimeout(done, 16));
      }
    }),
  );
  await page.close();
  const sorted = [...stepTimes].sort((a, b) => a - b);
  return {
    openMs: ms,
    shortOpenMs: short.ms,
    openRatio: ms / short.ms,
    mounted,
    olderSteps: stepTimes.length,
    olderStepMedianMs: sorted[Math.floor(sorted.length / 2)],
    olderStepMaxMs: sorted.at(-1),
    scroll: summarise(frames, rest),
  };
}

/** The web folder of the baseline commit, with this tree's packages. */
function baselineWeb(folder) {
  execFileSync("sh", ["-c", `git -C "${root}" archive "${BASELINE}" web CMakeLists.txt | tar -x -C "${folder}"`]);
  symlinkSync(path.join(webRoot, "node_modules"), path.join(folder, "web", "node_modules"));
  return path.join(folder, "web");
}

async function serveVariant(name, sourceRoot, workFolder) {
  const outDir = path.join(workFolder, `dist-${name}`);
  process.chdir(sourceRoot);
  await build({ root: sourceRoot, configFile: path.join(sourceRoot, "vite.config.ts"), logLevel: "error", build: { outDir, emptyOutDir: true } });
  const port = await freePort();
  return { name, sourceRoot, outDir, port, baseUrl: `http://127.0.0.1:${port}` };
}

async function startPreview(variant, standin) {
  process.chdir(variant.sourceRoot);
  return preview({
    root: variant.sourceRoot,
    configFile: path.join(variant.sourceRoot, "vite.config.ts"),
    logLevel: "silent",
    build: { outDir: variant.outDir },
    preview: { host: "127.0.0.1", port: variant.port, strictPort: true, proxy: { "/api": { target: standin.url } } },
  });
}

const ratio = (value) => value.toFixed(2);

const workFolder = mkdtempSync(path.join(tmpdir(), "korvel-chat-bench-"));
const variants = [await serveVariant("this tree", webRoot, workFolder), await serveVariant(`baseline ${BASELINE}`, baselineWeb(workFolder), workFolder)];
const standin = await startStandin(variants.map((variant) => variant.baseUrl));
const servers = [];
for (const variant of variants) servers.push(await startPreview(variant, standin));
const browser = await launchChromium();
try {
  const threads = { long: await seededConversation(standin, "一千条消息", EXCHANGES), short: await seededConversation(standin, "二十条消息", SHORT_EXCHANGES) };
  const rows = [];
  for (const variant of variants) {
    const long = await measureLongConversation(browser, variant.baseUrl, threads);
    const stream = await measureStream(browser, variant.baseUrl, standin);
    rows.push({ variant: variant.name, long, stream });
  }
  console.log(`stream of ${EVENTS} events; conversation of ${EXCHANGES * 2} messages against one of ${SHORT_EXCHANGES * 2}`);
  console.table(
    rows.map(({ variant, long, stream }) => ({
      variant,
      "stream p95/rest (≤1.5)": ratio(stream.p95Ratio),
      "stream max/rest (≤3)": ratio(stream.maxRatio),
      "stream apply ms": stream.applyMs,
      "scroll p95/rest (≤1.5)": ratio(long.scroll.p95Ratio),
      "scroll max/rest (≤3)": ratio(long.scroll.maxRatio),
      "open long/short (≤2)": ratio(long.openRatio),
      "mounted messages": long.mounted,
    })),
  );
  console.table(
    rows.map(({ variant, long, stream }) => ({
      variant,
      "rest p95 ms": stream.restP95,
      "stream p95/max ms": `${stream.p95}/${stream.max}`,
      "stream frames": stream.frames,
      "idle after %": stream.idlePercent.toFixed(1),
      "scroll p95/max ms": `${long.scroll.p95}/${long.scroll.max}`,
      "open long/short ms": `${long.openMs}/${long.shortOpenMs}`,
      "older step median/max ms": `${long.olderStepMedianMs}/${long.olderStepMaxMs}`,
    })),
  );
  const [current, baseline] = rows;
  console.log(`stream apply time ratio (this tree / baseline): ${ratio(current.stream.applyMs / baseline.stream.applyMs)}`);
} finally {
  await browser.close();
  for (const server of servers) await server.close();
  standin.stop();
  rmSync(workFolder, { recursive: true, force: true });
}
