// An infographic shown in a chat answer opens in a preview window of its own, which draws
// it and closes again with its 关闭 button, all in the real shell.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { letPagePass, reportingPage, reportWaiter, standinPort, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { windowsNamed, waitFor } from "./lib/x11.mjs";

const display = useDisplay();
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-infographic-"));

// Runs first in every page. The main page writes the infographic, asks the scripted agent
// for the answer that shows it, and presses 在新窗口打开; the preview page reports what it
// drew and presses 关闭 when the test says so. Reports reach the test through the server's log.
const pageScript = reportingPage(`
  var preview = /[?&]infographicPreview=/.test(location.search);
  window.addEventListener("load", async function () {
    if (preview) {
      window.addEventListener("message", function (event) {
        if (event.data && event.data.type === "korvel:infographic-loaded") report("preview-drawn");
      });
      var labels = await core.invoke("plugin:window|get_all_windows");
      await report(labels.some(function (label) { return /^ig-preview-/.test(label); }) ? "preview-label" : "no-preview-label");
      await go("close");
      var close = Array.prototype.find.call(document.querySelectorAll("button"), function (b) { return b.title === "关闭"; });
      close.click();
      return;
    }
    await fetch((await server()) + "/api/fs/write", {
      method: "PUT",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ path: "/workspace/demo/plan.infographic", content: "infographic list-row-simple\\ndata\\n  items\\n    - label 设计\\n    - label 上线\\n" }),
    });
    var box = await until(function () { return document.querySelector('[aria-label="消息输入框"]'); }, 20000);
    if (!box) return report("no-composer");
    box.focus();
    document.execCommand("insertText", false, "#infographic");
    box.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", code: "Enter", bubbles: true, cancelable: true }));
    var open = await until(function () {
      var button = Array.prototype.find.call(document.querySelectorAll("button"), function (b) { return b.title === "在新窗口打开"; });
      var copy = Array.prototype.find.call(document.querySelectorAll("button"), function (b) { return b.title === "复制为 PNG 图片"; });
      return button && copy && !copy.disabled ? button : null;
    }, 30000);
    if (!open) return report("no-inline-infographic");
    open.click();
    await report("opened");
  });
`);

test("在新窗口打开 opens an ig-preview window that draws the infographic, and 关闭 closes it", async () => {
  const shell = startWithPageScript(pageScript, { ...display.env, XDG_DATA_HOME: work, KORVEL_STANDIN_CONTROL: "1" });
  const waitReport = reportWaiter(shell, { timeoutMs: 45000 });
  try {
    const port = await standinPort(shell);
    assert.equal(await waitReport("opened"), true, "the inline infographic is drawn and 在新窗口打开 pressed");
    assert.equal(await waitReport("preview-label"), true, "the preview window's label begins with ig-preview-");
    assert.equal(await waitReport("preview-drawn"), true, "the preview window draws the infographic");
    const previewWindow = await waitFor(() => windowsNamed(display.env, "plan.infographic").find((w) => w.mapped), {
      what: "the preview window",
    });
    assert.ok(previewWindow.width >= 640 && previewWindow.height >= 480, `${previewWindow.width}×${previewWindow.height}`);

    await letPagePass(port, "close");
    await waitFor(() => !windowsNamed(display.env, "plan.infographic").some((w) => w.id === previewWindow.id), {
      what: "the preview window to close",
    });
    // The main window stays (read again for a moment: the window manager may still be restacking).
    await waitFor(() => windowsNamed(display.env, "Korvel").some((w) => w.mapped), { what: "the main window to stay", timeoutMs: 5000 });
  } finally {
    await shell.stop();
  }
});
