// A page in a real window calls commands through the bridge: a granted
// platform command, a refused one, and the shell's own; the answers reach the page.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { onMainPage, startWithPageScript } from "./lib/page.mjs";
import { installShell, startShell, alive, standinScript } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { windowsNamed, waitFor } from "./lib/x11.mjs";

const display = useDisplay({ clearBetweenTests: true });
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-ipc-"));

// Runs in the main page; reports what it saw to the server, whose request
// log the shell relays.
const pageScript = onMainPage(`
  function settle(p) {
    return p.then(function (v) { return { ok: true, value: v }; },
                  function (e) { return { ok: false, value: String(e) }; });
  }
  window.addEventListener("load", function () {
    setTimeout(async function () {
      var report = {
        isMaximized: await settle(core.invoke("plugin:window|is_maximized")),
        setTitle: await settle(core.invoke("plugin:window|set_title", { title: "x" })),
        port: await settle(core.invoke("get_api_port")),
        unknown: await settle(core.invoke("no_such_command")),
        version: await settle(window.__KORVEL__.app.getVersion()),
        namespaces: Object.keys(window.__KORVEL__).sort(),
        readOnly: (function () {
          try { window.__KORVEL__.dialog = null; } catch (e) {}
          return typeof window.__KORVEL__.dialog.open === "function";
        })(),
        minimize: await settle(core.invoke("plugin:window|minimize")),
      };
      var port = report.port.value;
      fetch("http://127.0.0.1:" + port + "/api/__report/" + encodeURIComponent(JSON.stringify(report)));
    }, 500);
  });
`);

test("a page's invokes reach the shell and exactly one answer comes back for each", async () => {
  const shell = startWithPageScript(pageScript, { ...display.env, XDG_DATA_HOME: work });
  try {
    const line = await waitFor(() => shell.out.stdout.match(/^\[sidecar\] GET \/api\/__report\/(\S+) /m), {
      what: "the page's report",
      timeoutMs: 20000,
    });
    const report = JSON.parse(decodeURIComponent(line[1]));
    assert.deepEqual(report.isMaximized, { ok: true, value: false });
    assert.deepEqual(report.setTitle, { ok: false, value: "Command plugin:window|set_title not allowed by ACL" });
    assert.equal(report.port.ok, true);
    assert.ok(report.port.value > 0 && report.port.value < 65536);
    assert.deepEqual(report.unknown, { ok: false, value: "Command no_such_command not found" });
    assert.deepEqual(report.minimize, { ok: true, value: null });
    assert.deepEqual(report.version, { ok: true, value: "0.2.59" });
    assert.deepEqual(report.namespaces, [
      "app", "core", "dialog", "dpi", "event", "image", "menu", "mocks", "path", "process", "shell", "tray",
      "updater", "webview", "webviewWindow", "window",
    ]);
    assert.equal(report.readOnly, true);
    await waitFor(() => {
      const main = windowsNamed(display.env, "Korvel").find((w) => w.width === 1280);
      return main && !main.mapped;
    }, { what: "the main window to be minimised" });
  } finally {
    await shell.stop();
  }
});

test("restart from a page ends the old server and starts the shell anew in the same process", async () => {
  const scriptFile = path.join(work, "restart.js");
  writeFileSync(
    scriptFile,
    onMainPage(`
  window.addEventListener("load", function () {
    setTimeout(async function () {
      var port = await core.invoke("get_api_port");
      if (!localStorage.getItem("restarted")) {
        localStorage.setItem("restarted", "1");
        core.invoke("plugin:process|restart");
      } else {
        fetch("http://127.0.0.1:" + port + "/api/__report/restarted");
      }
    }, 300);
  });
`),
  );
  const { dir, shell: binary } = installShell({
    testBuild: true,
    serverScript: `echo $$ >> "$(dirname "$0")/server.pids"\nexec node "${standinScript}"\n`,
  });
  const shell = startShell(binary, { ...display.env, XDG_DATA_HOME: mkdtempSync(path.join(work, "data-")), KORVEL_TEST_PAGE_SCRIPT: scriptFile });
  try {
    await waitFor(() => /GET \/api\/__report\/restarted/.test(shell.out.stdout), { what: "the restarted page", timeoutMs: 30000 });
    const pids = readFileSync(path.join(dir, "server.pids"), "utf8").trim().split("\n").map(Number);
    assert.equal(pids.length, 2);
    await waitFor(() => !alive(pids[0]), { what: "the first server to end", timeoutMs: 3000 });
    assert.ok(alive(pids[1]));
    assert.equal(shell.child.exitCode, null);
  } finally {
    await shell.stop();
  }
});
