// Start-up timings of the real shell under Xvfb, each beside a bare GTK +
// WebKitGTK program measured in the same run:
//   - process start until the splash window is mapped;
//   - the server's READY line until the main window is mapped.
// Run: node bench/startup/startup_bench.mjs [rounds]   (after ./scripts/setup)
import { spawn } from "node:child_process";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { startDisplay } from "../../tests/integration/lib/display.mjs";
import { windowsNamed } from "../../tests/integration/lib/x11.mjs";
import { installShell, buildDir } from "../../tests/integration/lib/shell.mjs";

const rounds = Number(process.argv[2] ?? 5);
const display = await startDisplay();
const env = { ...display.env, XDG_DATA_HOME: mkdtempSync(path.join(os.tmpdir(), "korvel-bench-")) };

async function until(check, timeoutMs = 20000) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const found = check();
    if (found) return performance.now();
    if (Date.now() > end) throw new Error("timed out");
    await new Promise((r) => setTimeout(r, 2));
  }
}
const mapped = (title, width) => () => windowsNamed(display.env, title).some((w) => w.mapped && w.width === width);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

async function measureShell() {
  // The server says READY one second after it starts.
  const { shell } = installShell({ serverScript: 'sleep 1; echo READY; exec sleep 60\n' });
  const started = performance.now();
  const child = spawn(shell, [], { env, stdio: ["ignore", "pipe", "ignore"] });
  let readyAt = 0;
  child.stdout.on("data", (d) => {
    if (!readyAt && /\[sidecar\] READY/.test(String(d))) readyAt = performance.now();
  });
  const splash = (await until(mapped("Korvel", 280))) - started;
  const shown = await until(mapped("Korvel", 1280));
  child.kill("SIGKILL");
  await until(() => windowsNamed(display.env, "Korvel").length === 0);  // gone before the next round
  return { splash, reveal: shown - readyAt };
}

async function measureBaseline() {
  const started = performance.now();
  const child = spawn(path.join(buildDir, "bench", "startup", "minimal_webview"), [], { env, stdio: ["pipe", "ignore", "ignore"] });
  const splash = (await until(mapped("Baseline", 280))) - started;
  await new Promise((r) => setTimeout(r, 1000));
  const signalled = performance.now();
  child.stdin.write("READY\n");
  const shown = await until(mapped("Baseline", 1280));
  child.kill("SIGKILL");
  await until(() => windowsNamed(display.env, "Baseline").length === 0);
  return { splash, reveal: shown - signalled };
}

const shell = [], base = [];
for (let i = 0; i < rounds; i++) {
  shell.push(await measureShell());
  base.push(await measureBaseline());
}
const row = (name, key) => {
  const s = median(shell.map((r) => r[key])), b = median(base.map((r) => r[key]));
  console.log(`${name.padEnd(28)} shell ${s.toFixed(1).padStart(7)} ms   baseline ${b.toFixed(1).padStart(7)} ms   ratio ${(s / b).toFixed(2)}`);
};
row("start -> splash mapped", "splash");
row("READY -> main mapped", "reveal");
await display.stop();
