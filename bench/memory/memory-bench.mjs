#!/usr/bin/env node
// Memory of the main page: the shell's process tree (its web and network processes
// included, the server left out) against Chromium's `--app` window showing the same built
// pages against the stand-in, both measured in one run under one Xvfb display. Chromium is
// measured with its defaults and with its GPU process off (`--disable-gpu`), which is how the
// shell draws here: with the CPU.
// PSS (proportional set size, /proc/PID/smaps_rollup) is summed over each tree once the
// page has settled. Chromium's tree varies a lot from one start to the next, so both are
// started several times in turn and the ratio is that of the medians. Under each of the shell's
// processes the largest holdings are listed (PSS by mapping: a library, a font, the malloc heap,
// anonymous memory), to show where it goes.
//
// Run from the repository root after ./scripts/setup (web/dist and build/ up to date):
//   node bench/memory/memory-bench.mjs [--rounds 3] [--settle-ms 8000] [--holdings 6]
import { spawn } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { startDisplay } from "../../tests/integration/lib/display.mjs";
import { alive, installShell } from "../../tests/integration/lib/shell.mjs";
import { waitFor, windowsNamed } from "../../tests/integration/lib/x11.mjs";
import { option } from "../lib/options.mjs";
import { holdings, processTable, tree } from "../lib/processes.mjs";
import { freePort, startStandin } from "../lib/servers.mjs";
import { fromWeb, webRoot } from "../lib/web.mjs";

const ROUNDS = Number(option("rounds", 3));
const SETTLE_MS = Number(option("settle-ms", 8_000));
const HOLDINGS = Number(option("holdings", 6));
const { preview } = await fromWeb("vite/dist/node/index.js");

/**
 * Processes outside `members` that map `file`: they share its pages, and PSS splits shared pages
 * among all that map them, so another browser or web view running beside the bench lowers the
 * figures of the one measured (an end-to-end suite's Chromium, a second shell).
 */
function sharers(members, file) {
  const inside = new Set(members.map((member) => member.pid));
  return [...processTable().values()].filter((process) => {
    if (inside.has(process.pid) || process.pid === globalThis.process.pid) return false;
    try {
      return readFileSync(`/proc/${process.pid}/maps`, "utf8").includes(file);
    } catch {
      return false;
    }
  });
}

function warnOfSharers(members, file) {
  const others = sharers(members, file);
  if (others.length)
    console.log(`  warning: ${others.length} other processes map ${file} (${others.slice(0, 3).map((other) => `${other.pid} ${other.name}`).join(", ")}): this figure is lower than alone`);
}

const mib = (kib) => kib / 1024;
const total = (members) => members.reduce((sum, member) => sum + member.pssKiB, 0);

function report(title, members, withHoldings = false) {
  console.log(`${title}: ${mib(total(members)).toFixed(0)} MiB PSS in ${members.length} processes`);
  if (withHoldings) {
    for (const member of members) {
      console.log(`  ${member.name} (${mib(member.pssKiB).toFixed(0)} MiB):`);
      for (const [mapping, kib] of member.holdings.slice(0, HOLDINGS)) console.log(`    ${mib(kib).toFixed(1).padStart(6)} MiB  ${mapping}`);
    }
    return;
  }
  // Chromium's processes by their role (browser, renderer, GPU, each utility service).
  const role = (member) => /--utility-sub-type=(\S+)/.exec(member.command)?.[1] ?? /--type=(\S+)/.exec(member.command)?.[1] ?? member.name;
  const byName = new Map();
  for (const member of members) byName.set(role(member), (byName.get(role(member)) ?? 0) + member.pssKiB);
  for (const [name, kib] of [...byName].sort((a, b) => b[1] - a[1])) console.log(`  ${name.padEnd(40)} ${mib(kib).toFixed(0).padStart(5)} MiB`);
}

const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const PLATEAU_SAMPLES = 4;
const PLATEAU_SPREAD = 0.01;
const PLATEAU_LIMIT_MS = 60_000;

/**
 * Waits the settle time, then until the tree's PSS has stopped moving: four readings a second
 * apart within 1 % of each other. A loaded machine loads and lays out the page later, and both
 * engines give memory back a while after the page is up; a fixed wait measures either at a
 * moment of its own.
 */
async function settle(rootPid, leaveOut) {
  await sleep(SETTLE_MS);
  const readings = [];
  const started = Date.now();
  for (;;) {
    readings.push(total(tree(rootPid, leaveOut)));
    const last = readings.slice(-PLATEAU_SAMPLES);
    const spread = (Math.max(...last) - Math.min(...last)) / Math.max(...last);
    if (last.length === PLATEAU_SAMPLES && spread <= PLATEAU_SPREAD) return;
    if (Date.now() - started > PLATEAU_LIMIT_MS) {
      console.log(`  (still moving after ${PLATEAU_LIMIT_MS / 1000} s: measured as it is)`);
      return;
    }
    await sleep(1_000);
  }
}
const isServer = (process) => process.command.includes("korvel-server");

const TREE_END_MS = 15_000;

/**
 * Ends `child` and waits until every process of its tree is gone: a browser's helpers go on
 * writing to its profile for a while after the main process has exited. Those still there
 * after a while are killed.
 */
async function endTree(child) {
  const members = tree(child.pid).map((member) => member.pid);
  const gone = () => members.every((pid) => !alive(pid));
  child.kill("SIGTERM");
  try {
    await waitFor(gone, { timeoutMs: TREE_END_MS, intervalMs: 50, what: "the process tree to end" });
  } catch {
    for (const pid of members.filter(alive)) {
      try {
        process.kill(pid, "SIGKILL");
      } catch {
        // It ended meanwhile.
      }
    }
    await waitFor(gone, { timeoutMs: TREE_END_MS, intervalMs: 50, what: "the killed process tree to end" });
  }
}

/** Removes a folder that a process may have been writing until a moment ago. */
const removeFolder = (folder) => rmSync(folder, { recursive: true, force: true, maxRetries: 10, retryDelay: 200 });

async function measureShell(env) {
  const { dir, shell } = installShell();
  const child = spawn(shell, [], { env, stdio: "ignore" });
  try {
    await waitFor(() => windowsNamed(env, "Korvel").some((window) => window.mapped && window.width === 1280), { timeoutMs: 60_000, what: "the main window" });
    await settle(child.pid, isServer);
    const members = tree(child.pid, isServer);
    warnOfSharers(members, "libwebkit2gtk-4.1.so");
    return members.map((member) => ({ ...member, holdings: holdings(member.pid) }));
  } finally {
    await endTree(child);
    removeFolder(dir);
  }
}

async function measureChromium(env, extraArgs) {
  const pagePort = await freePort();
  const pageUrl = `http://127.0.0.1:${pagePort}`;
  const standin = await startStandin([pageUrl]);
  const server = await preview({
    root: webRoot,
    logLevel: "silent",
    preview: { host: "127.0.0.1", port: pagePort, strictPort: true, proxy: { "/api": { target: standin.url } } },
  });
  const profile = mkdtempSync(path.join(os.tmpdir(), "korvel-memory-chromium-"));
  const child = spawn(
    "/usr/bin/chromium",
    [`--app=${pageUrl}/`, `--user-data-dir=${profile}`, "--no-first-run", "--no-sandbox", "--window-size=1280,800", ...extraArgs],
    { env, stdio: "ignore" },
  );
  try {
    await waitFor(() => windowsNamed(env, "Korvel").some((window) => window.mapped), { timeoutMs: 60_000, what: "the Chromium window" });
    await settle(child.pid);
    const members = tree(child.pid);
    warnOfSharers(members, "/usr/lib/chromium/chromium");
    return members;
  } finally {
    await endTree(child);
    await server.close();
    standin.stop();
    removeFolder(profile);
  }
}

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

const display = await startDisplay();
const env = { ...display.env, XDG_DATA_HOME: mkdtempSync(path.join(os.tmpdir(), "korvel-memory-")) };
// The Chromium variants measured beside the shell, each against the same shell rounds.
const CHROMIUM = [
  { title: "Chromium --app", args: [] },
  { title: "Chromium --app --disable-gpu", args: ["--disable-gpu"] },
];

try {
  const rounds = [];
  for (let round = 0; round < ROUNDS; round++) {
    const shell = await measureShell(env);
    const chromium = [];
    for (const variant of CHROMIUM) chromium.push(await measureChromium(env, variant.args));
    rounds.push({ shell, chromium });
  }
  const shellTotals = rounds.map((round) => total(round.shell));
  // The round whose shell total is the median shows where the memory goes.
  const typical = rounds[shellTotals.indexOf([...shellTotals].sort((a, b) => a - b)[Math.floor(ROUNDS / 2)])];
  report("shell (server left out)", typical.shell, true);
  CHROMIUM.forEach((variant, index) => report(variant.title, typical.chromium[index]));
  const list = (totals) => totals.map((kib) => mib(kib).toFixed(0)).join(", ");
  console.log(`rounds: shell ${list(shellTotals)} MiB`);
  CHROMIUM.forEach((variant, index) => {
    const totals = rounds.map((round) => total(round.chromium[index]));
    console.log(`rounds: ${variant.title} ${list(totals)} MiB`);
    console.log(`ratio shell / ${variant.title} (medians of ${ROUNDS}): ${(median(shellTotals) / median(totals)).toFixed(2)} (goal ≤ 0.8)`);
  });
} finally {
  await display.stop();
}
