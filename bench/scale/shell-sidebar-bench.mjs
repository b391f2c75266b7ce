#!/usr/bin/env node
// A key press in the composer of the real shell (WebKitGTK under Xvfb) with many conversations
// loaded in the sidebar, beside the same with a few: milliseconds from the page's first key
// handler to the second animation frame after it (the frame that shows the letter), p50 and p95.
// (WebKitGTK's event time stamps do not share the page's clock, so the wait before the handler
// is left out.)
// Goal: within 50 ms with 10,000 conversations.
//
// Run from the repository root after ./scripts/setup (the shell's test build and the stand-in):
//   node bench/scale/shell-sidebar-bench.mjs [--sizes 100,10000] [--keys 20] [--display :NN]
// (--display: an X display with a window manager already running, else a private Xvfb is started)
// The page script answers the conversation list inside the page (the stand-in keeps its own
// small data) and reports each key's time through the stand-in's request log.
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { startDisplay } from "../../tests/integration/lib/display.mjs";
import { reportingPage, startWithPageScript } from "../../tests/integration/lib/page.mjs";
import { waitFor, windowsNamed } from "../../tests/integration/lib/x11.mjs";
import { option } from "../lib/options.mjs";
import { percentile } from "../lib/page-metrics.mjs";
import { conversation, conversationPage } from "./conversations.mjs";

const GOAL_MS = 50;
const WARM_UP = 3;
const sizes = option("sizes", "100,10000").split(",").map(Number);
const keys = Number(option("keys", "20"));

const pageScript = (size) =>
  reportingPage(`
  ${conversation.toString()}
  ${conversationPage.toString()}
  var newest = Date.now();
  var pageFetch = window.fetch;
  // The whole list in one answer, as the server would page it with a limit that large.
  window.fetch = function (input, init) {
    var url = new URL(typeof input === "string" ? input : input.url, location.href);
    var method = (init && init.method) || "GET";
    if (url.pathname === "/api/threads" && method === "GET") {
      var body = JSON.stringify(conversationPage(${size}, 0, ${size}, newest));
      return Promise.resolve(new Response(body, { status: 200, headers: { "Content-Type": "application/json" } }));
    }
    return pageFetch.apply(this, arguments);
  };
  document.addEventListener("keydown", function () {
    var handled = performance.now();
    requestAnimationFrame(function () {
      requestAnimationFrame(function () {
        report("key-" + (performance.now() - handled).toFixed(1));
      });
    });
  }, true);
  (async function () {
    var field = await until(function () {
      return document.querySelector("[data-sidebar] [data-thread-id]") && document.querySelector('[aria-label="消息输入框"]');
    }, 290000);
    if (!field) return report("no-list");
    field.focus();
    await sleep(1500);
    report("ready");
  })();
`);

async function measure(display, size) {
  const env = { ...display.env, XDG_DATA_HOME: mkdtempSync(path.join(os.tmpdir(), "korvel-bench-")), KORVEL_STANDIN_CONTROL: "1" };
  const shell = startWithPageScript(pageScript(size), env);
  try {
    const reports = (prefix) =>
      [...shell.out.stdout.matchAll(new RegExp(`\\[sidecar\\] GET /api/__report/${prefix}([^ ]*) `, "g"))].map((m) => m[1]);
    // The main window is raised while the page loads: a page the web view counts as hidden draws no frames.
    const activate = () => {
      const [main] = windowsNamed(display.env, "Korvel").filter((w) => w.mapped && w.width > 600);
      if (main) execFileSync("xdotool", ["windowactivate", "--sync", String(main.id)], { env: display.env, stdio: "ignore" });
    };
    let lastRaise = 0;
    await waitFor(
      () => {
        if (Date.now() - lastRaise > 5000) (lastRaise = Date.now()), activate();
        return reports("ready").length > 0 || reports("no-").length > 0;
      },
      { what: "the list and the composer", timeoutMs: 300_000 },
    );
    if (reports("no-").length > 0) throw new Error(`the page reported ${reports("no-")}`);
    activate();
    const times = [];
    for (let press = 0; press < WARM_UP + keys; press++) {
      execFileSync("xdotool", ["key", "a"], { env: display.env });
      await waitFor(() => reports("key-").length > press, { what: `key ${press + 1}`, timeoutMs: 120_000, intervalMs: 5 });
      if (press >= WARM_UP) times.push(Number(reports("key-")[press]));
    }
    return { size, p50: percentile(times, 0.5), p95: percentile(times, 0.95) };
  } catch (error) {
    console.error(shell.out.stdout.slice(-3000), shell.out.stderr.slice(-3000));
    throw error;
  } finally {
    await shell.stop();
  }
}

const displayName = option("display", "");
const display = displayName
  ? { display: displayName, env: { ...process.env, DISPLAY: displayName }, stop: async () => {} }
  : await startDisplay();
try {
  const rows = [];
  for (const size of sizes) rows.push(await measure(display, size));
  console.log(`\nkey press to paint in the shell, ms (goal: p95 within ${GOAL_MS} ms at the largest size)`);
  console.table(
    rows.map((row) => ({
      conversations: row.size,
      p50: Number(row.p50.toFixed(1)),
      p95: Number(row.p95.toFixed(1)),
      verdict: row === rows.at(-1) ? (row.p95 <= GOAL_MS ? "goal met" : "MISSED") : "",
    })),
  );
} finally {
  await display.stop();
}
