// The page's own window buttons of the Windows layout, in a real window: minimise,
// maximise and restore, and close reach the window manager through the shell.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { startDisplay } from "./lib/display.mjs";
import { describe, windowsNamed, waitFor } from "./lib/x11.mjs";
import { installShell, startShell } from "./lib/shell.mjs";

let display;
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-window-controls-"));

before(async () => {
  display = await startDisplay();
});
after(async () => {
  await display.stop();
});

// Runs first in the main page: forces the Windows layout, then presses each window
// button when the test says so (a scripted answer on /api/__go/<step>), and reports
// what it saw through requests that the shell relays from the server's log.
const pageScript = `
(function () {
  if (location.pathname !== "/index.html" && location.pathname !== "/") return;
  localStorage.setItem("force-win", "1");
  var core = window.__KORVEL__.core;
  function sleep(ms) { return new Promise(function (done) { setTimeout(done, ms); }); }
  function button(title) {
    return document.querySelector('[data-window-controls] button[title="' + title + '"]');
  }
  async function until(check, ms) {
    for (var waited = 0; waited < ms; waited += 100) {
      if (check()) return true;
      await sleep(100);
    }
    return false;
  }
  window.addEventListener("load", async function () {
    var base = "http://127.0.0.1:" + (await core.invoke("get_api_port"));
    function report(what) { return fetch(base + "/api/__report/" + what).catch(function () {}); }
    async function go(step) {
      for (;;) {
        try {
          if ((await fetch(base + "/api/__go/" + step)).ok) return;
        } catch (e) {}
        await sleep(150);
      }
    }
    var shown = await until(function () { return button("最大化") && button("最小化") && button("关闭"); }, 20000);
    await report(shown ? "buttons" : "no-buttons");
    await go("maximize");
    button("最大化").click();
    await report((await until(function () { return button("还原"); }, 5000)) ? "restore-title" : "no-restore-title");
    await go("restore");
    button("还原").click();
    await report((await until(function () { return button("最大化"); }, 5000)) ? "maximize-title" : "no-maximize-title");
    await go("minimize");
    button("最小化").click();
    await go("close");
    button("关闭").click();
  });
})();
`;

test("the three window buttons minimise, maximise and restore, and close the main window", async () => {
  const scriptFile = path.join(work, "page.js");
  writeFileSync(scriptFile, pageScript);
  const { shell: binary } = installShell({ testBuild: true });
  const shell = startShell(binary, {
    ...display.env,
    XDG_DATA_HOME: work,
    KORVEL_TEST_PAGE_SCRIPT: scriptFile,
    KORVEL_STANDIN_CONTROL: "1",
  });
  const reported = (what) => new RegExp(`^\\[sidecar\\] GET /api/__report/${what} `, "m").test(shell.out.stdout);
  const waitReport = (what) =>
    waitFor(() => reported(what) || (/__report\/no-/.test(shell.out.stdout) && "failed"), { what, timeoutMs: 30000 });
  try {
    const port = Number(
      (await waitFor(() => shell.out.stdout.match(/on http:\/\/127\.0\.0\.1:(\d+)/), { what: "the server's start line" }))[1],
    );
    const proceed = (step) =>
      fetch(`http://127.0.0.1:${port}/__control/script`, {
        method: "POST",
        headers: { "Content-Type": "application/json" },
        body: JSON.stringify({ route: `/api/__go/${step}`, status: 200, body: {} }),
      }).then((answer) => assert.equal(answer.status, 200));

    assert.equal(await waitReport("buttons"), true, "the page shows its own window buttons");
    const main = await waitFor(() => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 1280), {
      what: "the main window",
    });
    const state = () => describe(display.env, main.id);

    await proceed("maximize");
    await waitFor(() => /MAXIMIZED_VERT/.test(state().states) && /MAXIMIZED_HORZ/.test(state().states), {
      what: "the window to be maximised",
    });
    assert.equal(await waitReport("restore-title"), true, "the middle button reads 还原 while maximised");

    await proceed("restore");
    await waitFor(() => !/MAXIMIZED/.test(state().states) && state().width === 1280, { what: "the window to be restored" });
    assert.equal(await waitReport("maximize-title"), true, "the middle button reads 最大化 again");

    await proceed("minimize");
    await waitFor(() => !state().mapped, { what: "the window to be minimised" });

    await proceed("close");
    await waitFor(() => !windowsNamed(display.env, "Korvel").some((w) => w.id === main.id), {
      what: "the main window to close",
    });
  } finally {
    await shell.stop();
  }
});
