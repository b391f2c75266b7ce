#!/usr/bin/env node
// The page's memory while its terminal receives without end: `yes` in the terminal panel's
// shell for a while with the panel shown, then as long with it hidden, against the same page
// with its terminal open and idle for as long, all in one run. Memory is the PSS of the page's renderer processes (/proc/PID/smaps_rollup) and
// the page's JavaScript heap (Chromium's performance metrics), sampled every half second;
// the figures are the growth above what the page held when the phase began (its peak, at half
// time and at the end: a bounded page stops growing in the second half). After the flood,
// Ctrl-C and a command: how long until the command's answer shows (the backlog the page had
// to get through first). The goals: the JavaScript heap, and the renderers while the panel is
// hidden (the terminal parsing what it gets without drawing it) and while it is shown, grow by
// at most --bound-mb.
//
// Run from the repository root after ./scripts/setup (web/dist and the stand-in built):
//   node bench/terminal/terminal-flood-bench.mjs [--seconds 20] [--bound-mb 64]
// It also counts the output the page received, in how many frames, and the pauses and resumes it asked for.
import { readFileSync } from "node:fs";

import { option } from "../lib/options.mjs";
import { serveBuiltPage } from "../lib/servers.mjs";
import { launchChromium } from "../lib/web.mjs";

const SECONDS = Number(option("seconds", 20));
const BOUND_MB = Number(option("bound-mb", 64));
const SAMPLE_MS = 500;

const MB = (bytes) => (bytes / 1e6).toFixed(1);

function pssBytes(pid) {
  try {
    return Number(/^Pss:\s+(\d+) kB/m.exec(readFileSync(`/proc/${pid}/smaps_rollup`, "utf8"))?.[1] ?? 0) * 1024;
  } catch {
    return 0;
  }
}

/** The page's memory now: its renderers' PSS and its JavaScript heap. */
async function pageMemory(browserCdp, pageCdp) {
  const { processInfo } = await browserCdp.send("SystemInfo.getProcessInfo");
  const renderers = processInfo.filter((info) => info.type === "renderer").reduce((sum, info) => sum + pssBytes(info.id), 0);
  const { metrics } = await pageCdp.send("Performance.getMetrics");
  const heap = metrics.find((metric) => metric.name === "JSHeapUsedSize")?.value ?? 0;
  return { renderers, heap };
}

/** Growth above the first sample over `seconds` of sampling: its peak, at half time and at the end. */
async function growthOver(seconds, sample) {
  const base = await sample();
  const above = (now) => ({ renderers: now.renderers - base.renderers, heap: now.heap - base.heap });
  let peak = { renderers: 0, heap: 0 };
  let half = peak;
  let last = base;
  const start = Date.now();
  for (const end = start + seconds * 1000; Date.now() < end; ) {
    await new Promise((done) => setTimeout(done, SAMPLE_MS));
    last = await sample();
    const now = above(last);
    if (Date.now() - start <= (seconds * 1000) / 2) half = now;
    peak = { renderers: Math.max(peak.renderers, now.renderers), heap: Math.max(peak.heap, now.heap) };
  }
  return { base, peak, half, end: above(last) };
}

process.env.KORVEL_TERMINAL_SHELL = "bash --norc --noprofile";
const { baseUrl, close } = await serveBuiltPage();
const browser = await launchChromium();
try {
  const browserCdp = await browser.newBrowserCDPSession();
  const page = await browser.newPage({ viewport: { width: 1280, height: 900 } });
  const pageCdp = await page.context().newCDPSession(page);
  await pageCdp.send("Performance.enable");
  // What went over the socket: output bytes and frames received, and the page's pause and resume frames.
  const traffic = { received: 0, frames: 0, pauses: 0, resumes: 0 };
  page.on("websocket", (socket) => {
    socket.on("framereceived", ({ payload }) => {
      if (typeof payload === "string") return;
      traffic.received += payload.length;
      traffic.frames += 1;
    });
    socket.on("framesent", ({ payload }) => {
      if (payload === '{"type":"pause"}') traffic.pauses += 1;
      if (payload === '{"type":"resume"}') traffic.resumes += 1;
    });
  });
  await page.goto(baseUrl);
  await page.locator("[data-chat-area]").waitFor();
  await page.keyboard.press("Control+`");
  const screen = page.locator(".xterm-rows");
  await screen.filter({ hasText: /\S/ }).waitFor();
  const sample = () => pageMemory(browserCdp, pageCdp);

  const idle = await growthOver(SECONDS, sample);
  await page.keyboard.type("yes");
  await page.keyboard.press("Enter");
  const flood = await growthOver(SECONDS, sample);
  const shown = { ...traffic };
  // The panel hidden: the terminal still parses all it gets, but draws nothing.
  await page.keyboard.press("Control+`");
  const hidden = await growthOver(SECONDS, sample);
  await page.keyboard.press("Control+`");
  const started = Date.now();
  await page.keyboard.press("Control+c");
  await page.keyboard.type("echo flood-$((6 * 7))-over");
  await page.keyboard.press("Enter");
  await screen.filter({ hasText: "flood-42-over" }).waitFor({ timeout: 600_000 });
  const interruptMs = Date.now() - started;

  console.log(`terminal receiving \`yes\` for ${SECONDS} s shown and ${SECONDS} s hidden, against the terminal idle for as long (growth above the phase's start, MB)`);
  console.table(
    [
      ["idle terminal (baseline)", idle],
      ["yes without end", flood],
      ["yes, panel hidden", hidden],
    ].map(([phase, { base, peak, half, end }]) => ({
      phase,
      "renderers at start": MB(base.renderers),
      "renderers peak +": MB(peak.renderers),
      "renderers half-time +": MB(half.renderers),
      "renderers end +": MB(end.renderers),
      "JS heap at start": MB(base.heap),
      "JS heap peak +": MB(peak.heap),
      "JS heap end +": MB(end.heap),
    })),
  );
  const perFrame = (bytes, frames) => `${frames} frames of ${(bytes / Math.max(frames, 1) / 1024).toFixed(1)} KiB on average`;
  console.log(
    `shown: ${MB(shown.received)} MB received (${MB(shown.received / SECONDS)} MB/s) in ${perFrame(shown.received, shown.frames)}, ${shown.pauses} pauses and ${shown.resumes} resumes asked`,
  );
  const hiddenBytes = traffic.received - shown.received;
  console.log(
    `hidden: ${MB(hiddenBytes)} MB received in ${perFrame(hiddenBytes, traffic.frames - shown.frames)}, ${traffic.pauses - shown.pauses} pauses and ${traffic.resumes - shown.resumes} resumes asked`,
  );
  // What the page queues shows in its heap, and in the renderers while nothing is drawn; drawing
  // the flood adds the engine's own garbage from redrawing the screen, until its next collection.
  const verdict = (what, over) => console.log(`${what}: ${MB(over)} MB (goal ≤ ${BOUND_MB} MB): ${over <= BOUND_MB * 1e6 ? "met" : "NOT met"}`);
  verdict("JS heap, flood peak above the idle baseline", Math.max(flood.peak.heap, hidden.peak.heap) - idle.peak.heap);
  verdict("renderers, peak while the panel is hidden", hidden.peak.renderers);
  verdict("renderers, peak while the flood is drawn", flood.peak.renderers);
  console.log(`Ctrl-C to the next command's answer: ${interruptMs} ms`);
} finally {
  await browser.close();
  await close();
}
