// The web view's native tooltips (drawn from title attributes) in a real window: one shown over
// a control goes away when the window changes size, rather than staying over the new layout.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { reportingPage, reportWaiter, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { describe, windowsNamed, waitFor } from "./lib/x11.mjs";

const display = useDisplay();
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-tooltips-"));

// A control with a title over the top left of the main page.
const pageScript = reportingPage(`
  window.addEventListener("load", async function () {
    var control = document.createElement("button");
    control.title = "关闭工作台";
    control.textContent = "关闭工作台";
    control.style.cssText = "position:fixed;left:0;top:0;width:320px;height:240px;z-index:2147483647";
    document.body.appendChild(control);
    await report("placed");
  });
`);

const xdotool = (...args) => execFileSync("xdotool", args.map(String), { env: display.env, stdio: "ignore" });

/** The tooltip windows on screen. */
function tooltipsShown() {
  let ids = [];
  try {
    ids = execFileSync("xdotool", ["search", "--onlyvisible", "--name", "."], { env: display.env, encoding: "utf8" }).split("\n").filter(Boolean);
  } catch {}
  try {
    ids.push(...execFileSync("xdotool", ["search", "--onlyvisible", "--class", "."], { env: display.env, encoding: "utf8" }).split("\n").filter(Boolean));
  } catch {}
  return [...new Set(ids)].map((id) => describe(display.env, id)).filter((w) => w.mapped && /TOOLTIP/.test(w.types));
}

test("a tooltip shown over a control is hidden when the window is resized", async () => {
  const shell = startWithPageScript(pageScript, { ...display.env, XDG_DATA_HOME: work });
  const waitReport = reportWaiter(shell, { timeoutMs: 60000 });
  try {
    assert.equal(await waitReport("placed"), true, "the page places its control");
    const main = await waitFor(() => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width > 600), { what: "the main window" });
    xdotool("windowactivate", "--sync", main.id);
    // The pointer comes to rest over the control; GTK shows the tooltip after its hover delay.
    const shown = await waitFor(
      () => {
        xdotool("mousemove", main.x + 150, main.y + 120);
        xdotool("mousemove", main.x + 160, main.y + 130);
        return tooltipsShown().length > 0;
      },
      { what: "the tooltip of the control", intervalMs: 1500 },
    );
    assert.equal(shown, true);
    xdotool("windowsize", main.id, main.width - 200, main.height - 100);
    await waitFor(() => tooltipsShown().length === 0, { what: "the tooltip to be hidden after the resize", timeoutMs: 15000 });
  } finally {
    await shell.stop();
  }
});
