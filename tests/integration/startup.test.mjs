// The shell's start-up as a person sees it: the splash window on screen with
// its page, the main window made but hidden, and the fatal stops.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { execFileSync } from "node:child_process";

import { installShell, startShell, buildDir } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { windowsNamed, waitFor, screenshot } from "./lib/x11.mjs";

const display = useDisplay({ clearBetweenTests: true });
const logs = path.join(buildDir, "test-logs");
const dataHome = mkdtempSync(path.join(os.tmpdir(), "korvel-data-"));
// A server that starts and never reports ready, so the splash stays up.
const silentServer = "exec sleep 60\n";

function env(extra = {}) {
  return { ...display.env, XDG_DATA_HOME: dataHome, ...extra };
}

// How much a region of a screenshot varies: 0 for a flat colour.
function spread(file, { width, height, x, y }) {
  const out = execFileSync(
    "convert",
    [file, "-crop", `${width}x${height}+${x}+${y}`, "+repage", "-colorspace", "Gray", "-format", "%[fx:standard_deviation]", "info:"],
    { encoding: "utf8" },
  );
  return Number(out.trim());
}

test("the splash window shows its page, centred and undecorated; main exists hidden", async () => {
  const { shell: binary } = installShell({ serverScript: silentServer });
  const shell = startShell(binary, env());
  try {
    const splash = await waitFor(
      () => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 280 && w.height === 176),
      { what: "the splash window" },
    );
    assert.equal(splash.decorated, false);
    assert.match(splash.states, /_NET_WM_STATE_ABOVE/);
    assert.match(splash.states, /_NET_WM_STATE_SKIP_TASKBAR/);
    // Centred on the 1600 x 1000 screen.
    assert.ok(Math.abs(splash.x + 140 - 800) <= 2, `x ${splash.x}`);
    assert.ok(Math.abs(splash.y + 88 - 500) <= 2, `y ${splash.y}`);

    const main = windowsNamed(display.env, "Korvel").find((w) => w.id !== splash.id);
    assert.ok(main, "the main window exists");
    assert.equal(main.mapped, false);

    // The page comes from the asset table: the card is drawn, not a flat area.
    const file = path.join(logs, "splash.png");
    await waitFor(
      () => {
        screenshot(display.env, file);
        return spread(file, splash) > 0.02;
      },
      { what: "the splash page to render", timeoutMs: 15000, intervalMs: 300 },
    );
    assert.equal(shell.child.exitCode, null, "the shell keeps running");
  } finally {
    await shell.stop();
  }
});

test("a port that cannot be bound stops the shell with 101 and 无法分配空闲端口", async () => {
  const { shell: binary } = installShell({ serverScript: silentServer });
  const shell = startShell(binary, env({ LD_PRELOAD: path.join(buildDir, "tests", "integration", "fail_bind.so") }));
  const { code } = await shell.exited;
  assert.equal(code, 101);
  assert.match(shell.out.stderr, /^无法分配空闲端口: /m);
});

test("a context that fails on its thread stops the shell with 101 and one line", async () => {
  const { shell: binary } = installShell({ serverScript: silentServer, testBuild: true });
  const shell = startShell(binary, env({ KORVEL_TEST_BAD_VERSION: "1" }));
  const { code } = await shell.exited;
  assert.equal(code, 101);
  const lines = shell.out.stderr.trim().split("\n");
  assert.equal(lines.length, 1, shell.out.stderr);
  assert.match(lines[0], /application context failed during creation/);
  assert.equal(windowsNamed(display.env, "Korvel").length, 0);
});
