// The front end in the real shell: the splash page while the server is still starting, then
// the main page, which reaches the server through the port the shell gives it.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { installShell, startShell, buildDir, standinScript } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { windowsNamed, waitFor, screenshot } from "./lib/x11.mjs";

const display = useDisplay();
const logs = path.join(buildDir, "test-logs");
const dataHome = mkdtempSync(path.join(os.tmpdir(), "korvel-data-"));

const env = () => ({ ...display.env, XDG_DATA_HOME: dataHome });
const mapped = (width) => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === width);

// A screenshot of one window's area; returns how much its grey levels vary (0 for a flat colour).
function captureWindow(window, file) {
  const whole = `${file}.root.png`;
  screenshot(display.env, whole);
  const crop = `${window.width}x${window.height}+${window.x}+${window.y}`;
  execFileSync("convert", [whole, "-crop", crop, "+repage", file]);
  rmSync(whole);
  const spread = execFileSync("convert", [file, "-colorspace", "Gray", "-format", "%[fx:standard_deviation]", "info:"], {
    encoding: "utf8",
  });
  return Number(spread.trim());
}

// The stand-in's request lines, as the shell relays them: "[sidecar] GET /api/health 200 3ms".
const requests = (out) => [...out.stdout.matchAll(/^\[sidecar\] ([A-Z]+ \/\S+) (\d{3}) \d+ms$/gm)].map((m) => `${m[1]} ${m[2]}`);

test("the splash page shows while the server starts, then the main page renders from the server", async () => {
  // The server starts only when the test says so, after the splash screenshot.
  const { dir, shell: binary } = installShell({
    serverScript: `while [ ! -e "$(dirname "$0")/go" ]; do sleep 0.1; done\nexec node "${standinScript}"\n`,
  });
  const shell = startShell(binary, env());
  try {
    const splash = await waitFor(() => mapped(280), { what: "the splash window" });
    const splashShot = path.join(logs, "frontend-splash.png");
    await waitFor(() => captureWindow(splash, splashShot) > 0.05, {
      what: "the splash page to draw its card",
      timeoutMs: 10000,
      intervalMs: 250,
    });
    assert.deepEqual(requests(shell.out), [], "no server yet");
    writeFileSync(path.join(dir, "go"), "");

    const main = await waitFor(() => mapped(1280), { what: "the main window", timeoutMs: 20000 });
    await waitFor(() => !mapped(280), { what: "the splash window to close" });
    await waitFor(() => requests(shell.out).includes("GET /api/settings 200"), {
      what: "the main page to ask for its settings",
      timeoutMs: 15000,
    });
    const seen = requests(shell.out);
    // The splash probe and the main page's health wait both reach the server across origins.
    assert.ok(seen.includes("GET /api/health 200"), seen.join("\n"));
    assert.ok(seen.indexOf("GET /api/health 200") < seen.indexOf("GET /api/settings 200"), seen.join("\n"));

    const mainShot = path.join(logs, "frontend-main.png");
    await waitFor(() => captureWindow(main, mainShot) > 0.01, {
      what: "the main page to render",
      timeoutMs: 10000,
      intervalMs: 250,
    });
    assert.equal(shell.child.exitCode, null, "the shell keeps running");
  } finally {
    await shell.stop();
  }
});
