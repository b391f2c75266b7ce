// Every main view and every administration page in the real shell, in the light and the
// dark theme: a screenshot of each under build/test-logs/screens/, and what a picture shows
// cheaply: the page is drawn (more than a few colours, text in its main region), no switch
// knob lies outside its track, and nothing is wider than the window.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { letPagePass, reportingPage, standinPort, startWithPageScript } from "./lib/page.mjs";
import { buildDir } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { waitFor, windowsNamed } from "./lib/x11.mjs";

const display = useDisplay();
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-screens-"));
const screens = path.join(buildDir, "test-logs", "screens");

// A drawn page has hundreds of colours (text is smoothed); a blank one a handful.
const LEAST_COLOURS = 32;
// How long the page may take to settle on one view, on a busy machine.
const SETTLE_MS = 20000;

// Runs first in the main page. For each theme it opens the three main views by the sidebar's
// mode tabs and then every administration page by the panel's navigation; on each it waits
// until the page has settled, reports what it measured ("shot:" and JSON) and waits until the
// test has taken the picture (go("shot-N")). At the end it reports "screens-done".
const pageScript = reportingPage(`
  function visible(element) {
    var box = element.getBoundingClientRect();
    return box.width > 0 && box.height > 0;
  }
  function buttonNamed(within, text) {
    return Array.prototype.find.call(within.querySelectorAll("button"), function (b) { return b.textContent.trim() === text && visible(b); });
  }
  function mainRegion() {
    return document.querySelector("main[data-admin-page]") || document.querySelector('main[data-column="main"]');
  }
  // A loading line, or a spinner of a load or a check on its way.
  function loading(region) {
    return /加载中…/.test(region.innerText) || Array.prototype.some.call(region.querySelectorAll(".animate-spin"), visible);
  }
  // Settled: the region shows something other than a loading line, the fonts are in, and the
  // page has not changed for a while (answers drawn, transitions ended).
  async function settled() {
    var region = await until(function () {
      var found = mainRegion();
      return found && found.innerText.trim() !== "" && !loading(found) ? found : null;
    }, ${SETTLE_MS});
    await document.fonts.ready;
    var changed = Date.now();
    var watcher = new MutationObserver(function () { changed = Date.now(); });
    watcher.observe(document.body, { subtree: true, childList: true, attributes: true, characterData: true });
    await until(function () { return Date.now() - changed > 400 && (!region || !loading(region)); }, ${SETTLE_MS});
    watcher.disconnect();
    await new Promise(function (done) { requestAnimationFrame(function () { requestAnimationFrame(done); }); });
    return region;
  }
  function switches(region) {
    return Array.prototype.filter.call(region.querySelectorAll('[role="switch"]'), visible).map(function (track) {
      var t = track.getBoundingClientRect();
      var knob = track.firstElementChild;
      var k = knob ? knob.getBoundingClientRect() : t;
      var inside = !!knob && k.left >= t.left - 0.5 && k.right <= t.right + 0.5 && k.top >= t.top - 0.5 && k.bottom <= t.bottom + 0.5;
      return { label: track.getAttribute("aria-label") || "", checked: track.getAttribute("aria-checked") === "true", inside: inside };
    });
  }
  var shots = 0;
  async function shoot(theme, name) {
    var region = await settled();
    var measured = {
      index: shots,
      theme: theme,
      name: name,
      path: location.pathname,
      text: region ? region.innerText.trim().length : 0,
      scrollWidth: document.documentElement.scrollWidth,
      innerWidth: window.innerWidth,
      switches: region ? switches(region) : [],
    };
    await report("shot:" + JSON.stringify(measured));
    await go("shot-" + shots);
    shots += 1;
  }
  // The theme as the settings page sets it: the stored mode, applied to the root element.
  async function tour(theme) {
    localStorage.setItem("theme-mode", theme);
    document.documentElement.setAttribute("data-theme", theme);
    var modes = await until(function () { return document.querySelector('[role="tablist"][aria-label="模式"]'); }, ${SETTLE_MS});
    var views = [["chat", "聊天"], ["work", "工作"], ["article", "写作"]];
    for (var i = 0; i < views.length; i++) {
      buttonNamed(modes, views[i][1]).click();
      await shoot(theme, views[i][0]);
    }
    buttonNamed(document.querySelector("[data-sidebar]"), "系统管理").click();
    var nav = await until(function () { return document.querySelector('nav[aria-label="系统管理"]'); }, ${SETTLE_MS});
    var pages = Array.prototype.filter.call(nav.querySelectorAll("button"), function (b) { return !/^返回/.test(b.textContent.trim()); });
    for (var p = 0; p < pages.length; p++) {
      pages[p].click();
      var key = await until(function () {
        var area = document.querySelector("main[data-admin-page]");
        return area && pages[p].getAttribute("aria-current") === "page" ? area.getAttribute("data-admin-page") : null;
      }, ${SETTLE_MS});
      await shoot(theme, "admin-" + key);
    }
    buttonNamed(nav, "返回写作").click();
    await until(function () { return !document.querySelector('nav[aria-label="系统管理"]'); }, ${SETTLE_MS});
  }
  window.addEventListener("load", async function () {
    try {
      await tour("light");
      await tour("dark");
      await report("screens-done");
    } catch (error) {
      await report("no-tour:" + String(error && error.message));
    }
  });
`);

// The page's reports so far, in order, from the request lines the shell relays.
function reports(shell) {
  return [...shell.out.stdout.matchAll(/^\[sidecar\] GET \/api\/__report\/(\S+) /gm)].map((m) => decodeURIComponent(m[1]));
}

function nextReport(shell, index) {
  return waitFor(
    () => {
      const seen = reports(shell);
      const shot = seen.filter((what) => what.startsWith("shot:"))[index];
      if (shot) return JSON.parse(shot.slice("shot:".length));
      return seen.find((what) => what === "screens-done" || what.startsWith("no-tour:"));
    },
    { what: `the page's report after ${index} screenshots`, timeoutMs: 60000 },
  );
}

// Saves a picture of the window and answers how many colours it holds, in one call.
function screenshotColours(env, windowId, file) {
  return Number(execFileSync("convert", [`x:${windowId}`, "-write", file, "-format", "%k", "info:"], { env, encoding: "utf8" }).trim());
}

test("each main view and administration page draws, keeps its switch knobs in their tracks and fits the window", async () => {
  rmSync(screens, { recursive: true, force: true });
  mkdirSync(screens, { recursive: true });
  const shell = startWithPageScript(pageScript, { ...display.env, XDG_DATA_HOME: work, KORVEL_STANDIN_CONTROL: "1" });
  try {
    const port = await standinPort(shell);
    const main = await waitFor(() => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 1280), {
      what: "the main window",
      timeoutMs: 30000,
    });
    const shots = [];
    for (;;) {
      const next = await nextReport(shell, shots.length);
      if (typeof next === "string") {
        assert.equal(next, "screens-done", "the page went through every view");
        break;
      }
      const file = path.join(screens, `${next.theme}-${String(next.index).padStart(2, "0")}-${next.name}.png`);
      shots.push({ ...next, file, colours: screenshotColours(display.env, main.id, file) });
      await letPagePass(port, `shot-${next.index}`);
    }

    const where = (shot) => `${path.basename(shot.file)} (${shot.path})`;
    const problems = shots.flatMap((shot) => [
      ...(shot.colours < LEAST_COLOURS ? [`${where(shot)}: ${shot.colours} colours, a blank page`] : []),
      ...(shot.text === 0 ? [`${where(shot)}: no text in the main region`] : []),
      ...(shot.scrollWidth > shot.innerWidth ? [`${where(shot)}: ${shot.scrollWidth} px wide in a ${shot.innerWidth} px window`] : []),
      ...shot.switches
        .filter((knob) => !knob.inside)
        .map((knob) => `${where(shot)}: the knob of "${knob.label}" (${knob.checked ? "on" : "off"}) lies outside its track`),
    ]);
    assert.deepEqual(problems, []);

    // Both themes went through the same views, 3 main ones and 13 administration pages.
    const names = (theme) => shots.filter((shot) => shot.theme === theme).map((shot) => shot.name);
    assert.equal(names("light").length, 16, names("light").join(", "));
    assert.deepEqual(names("dark"), names("light"));
    const states = new Set(shots.flatMap((shot) => shot.switches.map((knob) => knob.checked)));
    assert.deepEqual([...states].sort(), [false, true], "switches were seen both on and off");
  } finally {
    await shell.stop();
  }
});
