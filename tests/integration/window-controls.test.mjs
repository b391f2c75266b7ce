// The page's own window buttons of the Windows layout, in a real window: minimise,
// maximise and restore, and close reach the window manager through the shell.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { letPagePass, reportingPage, reportWaiter, standinPort, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { describe, windowsNamed, waitFor } from "./lib/x11.mjs";

const display = useDisplay();
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-window-controls-"));

// Runs first in the main page: forces the Windows layout, then presses each window
// button when the test says so (a scripted answer on /api/__go/<step>), and reports
// what it saw through requests that the shell relays from the server's log.
const pageScript = reportingPage(`
  localStorage.setItem("force-win", "1");
  function button(title) {
    return document.querySelector('[data-window-controls] button[title="' + title + '"]');
  }
  window.addEventListener("load", async function () {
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
`);

test("the three window buttons minimise, maximise and restore, and close the main window", async () => {
  const shell = startWithPageScript(pageScript, { ...display.env, XDG_DATA_HOME: work, KORVEL_STANDIN_CONTROL: "1" });
  const waitReport = reportWaiter(shell, { timeoutMs: 30000 });
  try {
    const port = await standinPort(shell);

    assert.equal(await waitReport("buttons"), true, "the page shows its own window buttons");
    const main = await waitFor(() => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 1280), {
      what: "the main window",
    });
    const state = () => describe(display.env, main.id);

    await letPagePass(port, "maximize");
    await waitFor(() => /MAXIMIZED_VERT/.test(state().states) && /MAXIMIZED_HORZ/.test(state().states), {
      what: "the window to be maximised",
    });
    assert.equal(await waitReport("restore-title"), true, "the middle button reads 还原 while maximised");

    await letPagePass(port, "restore");
    await waitFor(() => !/MAXIMIZED/.test(state().states) && state().width === 1280, { what: "the window to be restored" });
    assert.equal(await waitReport("maximize-title"), true, "the middle button reads 最大化 again");

    await letPagePass(port, "minimize");
    await waitFor(() => !state().mapped, { what: "the window to be minimised" });

    await letPagePass(port, "close");
    await waitFor(() => !windowsNamed(display.env, "Korvel").some((w) => w.id === main.id), {
      what: "the main window to close",
    });
  } finally {
    await shell.stop();
  }
});
