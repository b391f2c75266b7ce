// Every main view and every administration page in the real shell, in the light and the
// dark theme: a screenshot of each under build/test-logs/screens/, and what a picture shows
// cheaply: the page is drawn (more than a few colours, text in its main region), no switch
// knob lies outside its track, and nothing is wider than the window. Then the modes a view
// goes into (share mode, the document preview, the file viewers, the Workbench, the terminal,
// the goal viewer, the infographic editor): in each, every block of text a user reads is
// painted, not left as bare background.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { setTimeout as sleep } from "node:timers/promises";

import { letPagePass, reportingPage, standinPort, startWithPageScript } from "./lib/page.mjs";
import { onePagePdf } from "./lib/pdf.mjs";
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

// What both page scripts use: finding controls, and waiting until the page has settled.
const pageHelpers = `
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
  async function call(method, route, body) {
    var answer = await fetch((await server()) + route, {
      method: method,
      headers: body === undefined ? {} : { "Content-Type": "application/json" },
      body: body === undefined ? undefined : JSON.stringify(body),
    });
    if (!answer.ok) throw new Error(method + " " + route + ": " + answer.status);
    return answer;
  }
  async function conversation(title) {
    var thread = await (await call("POST", "/api/threads", { title: title, bound_skill: "", work_dir: "", parent_id: null })).json();
    return thread.id;
  }
  function openConversation(thread) {
    history.pushState(null, "", "/c/" + thread);
    window.dispatchEvent(new PopStateEvent("popstate"));
  }
  async function need(find, what) {
    var found = await until(find, ${SETTLE_MS});
    if (!found) throw new Error("no " + what);
    return found;
  }
  function labelled(label) {
    return Array.prototype.find.call(document.querySelectorAll('[aria-label="' + label + '"]'), visible);
  }
  async function press(label) {
    (await need(function () { return labelled(label); }, label)).click();
  }

  // The theme as the settings page sets it: the stored mode, applied to the root element.
  function setTheme(theme) {
    localStorage.setItem("theme-mode", theme);
    document.documentElement.setAttribute("data-theme", theme);
  }
`;

// Runs first in the main page. For each theme it opens the three main views by the sidebar's
// mode tabs and then every administration page by the panel's navigation; on each it waits
// until the page has settled, reports what it measured ("shot:" and JSON) and waits until the
// test has taken the picture (go("shot-N")). At the end it reports "screens-done".
const pageScript = reportingPage(`
  ${pageHelpers}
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
  async function tour(theme) {
    setTheme(theme);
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

// The page's `index`-th report of `kind` ("shot", "mode"), or the text it ended with, within
// `timeoutMs` of the one before.
function nextReport(shell, kind, index, timeoutMs = 60000) {
  return waitFor(
    () => {
      const seen = reports(shell);
      const shot = seen.filter((what) => what.startsWith(`${kind}:`))[index];
      if (shot) return JSON.parse(shot.slice(kind.length + 1));
      return seen.find((what) => what.endsWith("-done") || what.startsWith("no-"));
    },
    { what: `the page's report after ${index} screenshots`, timeoutMs },
  );
}

// Saves a picture of the window and answers how many colours it holds, in one call.
function screenshotColours(env, windowId, file) {
  return Number(execFileSync("convert", [`x:${windowId}`, "-write", file, "-format", "%k", "info:"], { env, encoding: "utf8" }).trim());
}

// The stand-in's port and the main window, once the shell started with a page script shows it.
async function shown(shell) {
  const port = await standinPort(shell);
  const main = await waitFor(() => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 1280), {
    what: "the main window",
    timeoutMs: 30000,
  });
  return { port, main };
}

test("each main view and administration page draws, keeps its switch knobs in their tracks and fits the window", async () => {
  rmSync(screens, { recursive: true, force: true });
  mkdirSync(screens, { recursive: true });
  const shell = startWithPageScript(pageScript, { ...display.env, XDG_DATA_HOME: work, KORVEL_STANDIN_CONTROL: "1" });
  try {
    const { port, main } = await shown(shell);
    const shots = [];
    for (;;) {
      const next = await nextReport(shell, "shot", shots.length);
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

// The files the modes show, written into the stand-in's file store by the page.
const SHOTS_FOLDER = "/workspace/shots";
const CODE = 'export function total(prices: number[]): number {\n  return prices.reduce((sum, price) => sum + price, 0);\n}\n\nconsole.log(total([12, 30, 8]));\n';
const PICTURE =
  '<svg xmlns="http://www.w3.org/2000/svg" width="480" height="320"><rect width="480" height="320" fill="#f4efe6"/>' +
  '<rect x="40" y="40" width="180" height="120" fill="#1f5fae"/><circle cx="340" cy="200" r="80" fill="#c2410c"/></svg>';
const INFOGRAPHIC = "infographic list-row-simple\ndata\n  items\n    - label 设计\n    - label 开发\n    - label 上线\n";
const DOCUMENT = "# 季度报告\n\n本季度收入增长百分之十二，华东区域贡献最多。\n\n| 区域 | 收入 |\n| --- | --- |\n| 华东 | 120 |\n| 华南 | 86 |\n";

// A heading and a dark bar.
const REPORT = "BT /F1 40 Tf 60 700 Td (Quarterly report) Tj ET\n0.1 0.2 0.5 rg 60 420 480 200 re f";

// Runs first in the main page. It writes the files and makes a conversation with an attached
// document and one working in the files' folder (share mode's answer is typed and streamed,
// as a user gets it); then, for each mode and each theme, it enters the mode, waits until the
// page has settled, reports the boxes of what a user reads there ("mode:" and JSON), waits
// until the test has taken the picture (go("mode-N")) and leaves the mode again. At the end
// it reports "modes-done".
const modesScript = reportingPage(`
  ${pageHelpers}
  // Where a block's ink lies: its text's box for text, its own box for a picture or a frame
  // (less a frame's tool bar), cut to the window, in the page's pixels.
  var OWN_BOX = /^(IMG|IFRAME|svg|CANVAS)$/;
  function boxOf(what, element, top) {
    var rect = element.getBoundingClientRect();
    if (!OWN_BOX.test(element.tagName)) {
      var range = document.createRange();
      range.selectNodeContents(element);
      rect = range.getBoundingClientRect();
    }
    var left = Math.max(rect.left, 0), right = Math.min(rect.right, innerWidth);
    var upper = Math.max(rect.top + (top || 0), 0), lower = Math.min(rect.bottom, innerHeight);
    return { what: what, x: left, y: upper, width: right - left, height: lower - upper };
  }
  // kinds: [what, selector, rows of a tool bar to leave out].
  function boxes(within, kinds) {
    var found = [];
    kinds.forEach(function (kind) {
      Array.prototype.forEach.call(within.querySelectorAll(kind[1]), function (element) {
        if (!visible(element) || (!OWN_BOX.test(element.tagName) && element.textContent.trim() === "")) return;
        var box = boxOf(kind[0], element, kind[2]);
        if (box.width > 6 && box.height > 6) found.push(box);
      });
    });
    return found;
  }

  var MARKDOWN = [["paragraph", ".korvel-markdown p"], ["code", ".korvel-markdown pre"], ["table", ".korvel-markdown th, .korvel-markdown td"], ["formula", ".katex"], ["diagram", "svg[id^='mermaid']"]];
  var files = {};

  // Share mode on an answer with every kind of block, the question before it left unselected.
  var share = {
    enter: async function () {
      var answer = document.querySelector('[data-message-role="assistant"][data-streaming="false"]');
      if (!answer) {
        var box = await need(function () { return document.querySelector('[aria-label="消息输入框"]'); }, "composer");
        box.focus();
        document.execCommand("insertText", false, "整理一下会议纪要");
        box.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", code: "Enter", bubbles: true, cancelable: true }));
        answer = await need(function () {
          var done = document.querySelector('[data-message-role="assistant"][data-streaming="false"]');
          return done && done.querySelector("svg[id^='mermaid']") && done.querySelector(".katex") ? done : null;
        }, "the finished answer");
      }
      answer.querySelector('[aria-label="分享消息图片"]').click();
      var question = await need(function () { return document.querySelector('[data-message-role="user"][data-share-selected] [role="checkbox"]'); }, "the selected question");
      question.click();
      await need(function () { return /已选 1 条消息/.test((document.querySelector("[data-share-bar]") || {}).textContent || ""); }, "one selected message");
      return function () {
        return boxes(document.querySelector("[data-share-selected]"), MARKDOWN)
          .concat(boxes(document.querySelector('[data-message-role="user"]'), [["question", ".whitespace-pre-wrap"]]));
      };
    },
    leave: async function () {
      Array.prototype.find.call(document.querySelectorAll("[data-share-bar] button"), function (b) { return b.textContent.trim() === "取消"; }).click();
      await need(function () { return !document.querySelector("[data-share-bar]"); }, "share mode's end");
    },
  };

  // The preview dialog of a document attached to a sent message.
  var documentPreview = {
    enter: async function () {
      openConversation(files.documents);
      (await need(function () { return document.querySelector('button[data-directive="document"]'); }, "the document's chip")).click();
      var preview = await need(function () {
        var found = document.querySelector('[role="dialog"] [data-testid="document-preview"]');
        return found && found.querySelector("table") ? found : null;
      }, "the document preview");
      return function () { return boxes(preview, [["heading", "h1"], ["paragraph", "p"], ["table", "th, td"]]); };
    },
    leave: async function () {
      document.activeElement.dispatchEvent(new KeyboardEvent("keydown", { key: "Escape", code: "Escape", bubbles: true, cancelable: true }));
      await need(function () { return !document.querySelector('[role="dialog"]'); }, "the dialog's end");
    },
  };

  // A file of the working folder opened from the Workbench's tree, the tree then folded away;
  // ready(tab) gives the boxes once drawn.
  function inWorkbench(name, ready) {
    var file = "${SHOTS_FOLDER}/" + name;
    return {
      enter: async function () {
        openConversation(files.folder);
        await press("打开文件目录树 (⌘/Ctrl+B)");
        (await need(function () { return document.querySelector('[data-file-tree] [data-tree-path="' + file + '"]'); }, name + " in the tree")).click();
        var tab = await need(function () { return document.querySelector('[data-workbench-tab="' + file + '"]'); }, name + " open");
        await press("收起目录树");
        await need(function () { return ready(tab); }, name + " drawn");
        return function () { return ready(tab) || []; };
      },
      leave: function () { return press("关闭工作台"); },
    };
  }
  var drawnFrame = function (tab, kind, bar) {
    var frame = tab.querySelector("iframe");
    return frame && visible(frame) ? boxes(tab, [[kind, "iframe", bar]]) : null;
  };
  var code = inWorkbench("main.ts", function (tab) {
    var shown = tab.querySelector("[data-code-viewer] pre:not([data-line-numbers])");
    return shown && /reduce/.test(shown.textContent) ? boxes(tab, [["code", "[data-code-viewer] pre"]]) : null;
  });
  var image = inWorkbench("picture.svg", function (tab) {
    var shown = tab.querySelector("[data-image-viewer] img");
    return shown && shown.complete && shown.naturalWidth > 0 ? boxes(tab, [["image", "img"]]) : null;
  });
  // The PDF viewer's own tool bar runs along the frame's top.
  var pdf = inWorkbench("report.pdf", function (tab) { return drawnFrame(tab, "pdf page", 56); });
  var infographic = inWorkbench("plan.infographic", function (tab) {
    var frame = tab.querySelector("[data-infographic] iframe.opacity-100");
    var copy = Array.prototype.find.call(tab.querySelectorAll("button"), function (b) { return b.title === "复制为 PNG 图片"; });
    return frame && copy && !copy.disabled ? drawnFrame(tab, "infographic", 0) : null;
  });

  // The goal viewer, from the empty Workbench.
  var goal = {
    enter: async function () {
      openConversation(files.folder);
      await press("打开文件目录树 (⌘/Ctrl+B)");
      // The files opened before are closed, so that the Workbench offers its two ways in.
      for (var open = 0; open < 10 && document.querySelector("[data-workbench-tabbar] [data-tab-path]"); open++) {
        document.querySelector('[data-workbench-tabbar] [data-tab-path] [title="关闭"]').click();
        await sleep(100);
      }
      await press("收起目录树");
      (await need(function () {
        return Array.prototype.find.call(document.querySelectorAll("[data-workbench-empty] button"), function (b) { return /^当前目标/.test(b.textContent.trim()); });
      }, "the goal's choice")).click();
      var viewer = await need(function () {
        var found = document.querySelector("[data-goal-viewer]");
        return found && /排期表已发出/.test(found.textContent) ? found : null;
      }, "the goal viewer");
      return function () { return boxes(viewer, [["goal text", "h1, h2, h3, p, li"]]); };
    },
    leave: async function () {
      // A file tab's close button is the pointer's (the keyboard closes a tab with Delete).
      (await need(function () { return document.querySelector('[data-workbench-tabbar] [data-tab-path] [title="关闭"]'); }, "关闭")).click();
      await press("关闭工作台");
    },
  };

  // The terminal panel with the shell's prompt.
  var terminal = {
    enter: async function () {
      openConversation(files.folder);
      await press("终端 (Cmd/Ctrl+\`)");
      var rows = await need(function () {
        var found = document.querySelector("[data-terminal-panel] .xterm-rows");
        return found && found.textContent.trim() !== "" ? found : null;
      }, "the terminal's prompt");
      return function () { return boxes(rows, [["terminal line", ":scope > div"]]); };
    },
    leave: function () { return press("终端 (Cmd/Ctrl+\`)"); },
  };

  var MODES = [
    ["share", share],
    ["document-preview", documentPreview],
    ["workbench-code", code],
    ["image", image],
    ["pdf", pdf],
    ["infographic", infographic],
    ["goal", goal],
    ["terminal", terminal],
  ];

  async function prepare() {
    var write = function (name, content) { return call("PUT", "/api/fs/write", { path: "${SHOTS_FOLDER}/" + name, content: content }); };
    await write("main.ts", ${JSON.stringify(CODE)});
    await write("picture.svg", ${JSON.stringify(PICTURE)});
    await write("report.pdf", ${JSON.stringify(onePagePdf(REPORT))});
    await write("plan.infographic", ${JSON.stringify(INFOGRAPHIC)});
    files.folder = await conversation("文件与目标");
    await call("PUT", "/api/threads/" + files.folder + "/workdir", { path: "${SHOTS_FOLDER}" });
    await call("PUT", "/api/threads/" + files.folder + "/goal", {
      title: "整理迭代计划", scope: "下周迭代", constraints: "不加人", stop_conditions: "", status: "intake",
      criteria: [{ text: "排期表已发出", status: "pending" }],
    });
    files.documents = await conversation("附件");
    await (await call("POST", "/api/chat", {
      thread_id: files.documents,
      message: "#quick 请看附件\\n\\n:document[季度报告.docx]",
      attachments: [{ kind: "document", name: "季度报告.docx", mime: "application/vnd.openxmlformats-officedocument.wordprocessingml.document", markdown: ${JSON.stringify(DOCUMENT)}, source_size: 2048, extraction: "pagemill" }],
    })).text();
  }

  window.addEventListener("load", async function () {
    try {
      await prepare();
      var shots = 0;
      for (var m = 0; m < MODES.length; m++) {
        var themes = ["light", "dark"];
        for (var t = 0; t < themes.length; t++) {
          setTheme(themes[t]);
          var measure = await MODES[m][1].enter();
          await settled();
          // Measured once the page is still: a late layout moves the boxes.
          await report("mode:" + JSON.stringify({ index: shots, theme: themes[t], name: MODES[m][0], width: innerWidth, boxes: measure() }));
          await go("mode-" + shots);
          shots += 1;
          await MODES[m][1].leave();
        }
      }
      await report("modes-done");
    } catch (error) {
      await report("no-modes:" + String(error && error.message));
    }
  });
`);

// Ink: a pixel that stands out from the colour most of its box has (the box's background) by
// more than a border or a selection tint does. A box is painted when ink covers at least a
// thousandth of it (smoothed text covers a tenth or more of its own box; a frame's picture
// may fill little of the frame); a box left blank has none.
const INK_CONTRAST = 150;
const INK_SHARE = 0.001;
const LEAST_INK = 12;
// How long a mode may take to paint once the page has settled (a frame draws on its own time).
const PAINT_MS = 15000;

// Saves a picture of the window and answers its pixels, in one call.
function windowPixels(env, windowId, file) {
  const ppm = execFileSync("convert", [`x:${windowId}`, "-write", file, "-depth", "8", "ppm:-"], { env, maxBuffer: 256 << 20 });
  const header = /^P6\s+(\d+)\s+(\d+)\s+255\s/.exec(ppm.subarray(0, 64).toString("latin1"));
  return { width: Number(header[1]), height: Number(header[2]), data: ppm.subarray(header[0].length) };
}

// `scale`: the picture's pixels to one of the page's (the shell zooms its pages). The box is
// taken 2 pixels in on each side, clear of its neighbours' edges that rounding brings in.
function inkIn(picture, box, scale) {
  const left = Math.max(0, Math.round(box.x * scale) + 2);
  const top = Math.max(0, Math.round(box.y * scale) + 2);
  const right = Math.min(picture.width, Math.round((box.x + box.width) * scale) - 2);
  const bottom = Math.min(picture.height, Math.round((box.y + box.height) * scale) - 2);
  const at = (x, y) => (y * picture.width + x) * 3;
  const counts = new Map();
  for (let y = top; y < bottom; y++)
    for (let x = left; x < right; x++) {
      const i = at(x, y);
      const colour = (picture.data[i] << 16) | (picture.data[i + 1] << 8) | picture.data[i + 2];
      counts.set(colour, (counts.get(colour) ?? 0) + 1);
    }
  let ground = 0;
  let most = 0;
  for (const [colour, count] of counts) if (count > most) [ground, most] = [colour, count];
  const [r, g, b] = [ground >> 16, (ground >> 8) & 255, ground & 255];
  let ink = 0;
  for (let y = top; y < bottom; y++)
    for (let x = left; x < right; x++) {
      const i = at(x, y);
      if (Math.abs(picture.data[i] - r) + Math.abs(picture.data[i + 1] - g) + Math.abs(picture.data[i + 2] - b) > INK_CONTRAST) ink++;
    }
  const pixels = Math.max(0, right - left) * Math.max(0, bottom - top);
  return { ink, painted: ink >= Math.max(LEAST_INK, pixels * INK_SHARE) };
}

// The blocks each mode must show.
const EXPECTED = {
  share: ["paragraph", "code", "table", "formula", "diagram", "question"],
  "document-preview": ["heading", "paragraph", "table"],
  "workbench-code": ["code"],
  image: ["image"],
  pdf: ["pdf page"],
  infographic: ["infographic"],
  goal: ["goal text"],
  terminal: ["terminal line"],
};

const bareBoxes = (shot) =>
  shot.blank.map(
    (box) =>
      `${path.basename(shot.file)}: the ${box.what} at ${Math.round(box.x)},${Math.round(box.y)} (${Math.round(box.width)}×${Math.round(box.height)} px of the page) is bare background`,
  );

test("in every mode, in both themes, each block of text a user reads is painted", async () => {
  mkdirSync(screens, { recursive: true });
  const shell = startWithPageScript(modesScript, { ...display.env, XDG_DATA_HOME: work, KORVEL_STANDIN_CONTROL: "1" });
  try {
    const { port, main } = await shown(shell);
    const shots = [];
    for (;;) {
      // A mode may wait for a streamed answer or a frame's first picture, each within its own bound.
      const next = await nextReport(shell, "mode", shots.length, 120000);
      if (typeof next === "string") {
        assert.equal(next, "modes-done", "the page went through every mode");
        break;
      }
      const file = path.join(screens, `mode-${next.name}-${next.theme}.png`);
      // A mode whose blocks are all painted is taken at once; one that is not yet is taken again until the bound.
      let blank = [];
      for (const end = Date.now() + PAINT_MS; ; await sleep(500)) {
        const picture = windowPixels(display.env, main.id, file);
        blank = next.boxes.filter((box) => !inkIn(picture, box, picture.width / next.width).painted);
        if (blank.length === 0 || Date.now() > end) break;
      }
      shots.push({ ...next, file, blank });
      await letPagePass(port, `mode-${next.index}`);
    }

    const problems = shots.flatMap((shot) => {
      const shown = new Set(shot.boxes.map((box) => box.what));
      return [
        ...EXPECTED[shot.name].filter((what) => !shown.has(what)).map((what) => `${path.basename(shot.file)}: no ${what} to be seen`),
        ...bareBoxes(shot),
      ];
    });
    assert.deepEqual(problems, []);
    assert.deepEqual([...new Set(shots.map((shot) => shot.name))], Object.keys(EXPECTED));
    assert.equal(shots.length, 2 * Object.keys(EXPECTED).length);
  } finally {
    await shell.stop();
  }
});

// Runs first in the main page, once the test has made the window its smallest (go("narrow")).
// With the Workbench open beside a conversation, in each theme, it reports where the
// composer's buttons lie, first at rest and then while an answer runs ("narrow:" and JSON);
// then, in the dark theme, the colours of an answer's diagram. Each waits for its picture
// (go("narrow-N")); at the end it reports "narrow-done".
const narrowScript = reportingPage(`
  ${pageHelpers}
  function rect(element) {
    var box = element.getBoundingClientRect();
    return { left: box.left, top: box.top, right: box.right, bottom: box.bottom };
  }
  function composerParts() {
    var frame = document.querySelector("[data-composer]");
    var parts = { frame: rect(frame) };
    [["send", "发送消息"], ["stop", "停止生成"], ["polish", "润色：把当前输入优化成更清晰的指令"]].forEach(function (named) {
      var button = frame.querySelector('[aria-label="' + named[1] + '"]');
      if (button && visible(button)) parts[named[0]] = rect(button);
    });
    var folder = frame.querySelector('[aria-label^="选择工作目录"], [aria-label^="更换工作目录"]');
    if (folder && visible(folder)) parts.folder = rect(folder);
    return parts;
  }
  async function sendText(text) {
    var box = await need(function () { return labelled("消息输入框"); }, "composer");
    box.focus();
    document.execCommand("insertText", false, text);
    box.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", code: "Enter", bubbles: true, cancelable: true }));
  }
  var shots = 0;
  async function shoot(theme, state, measured) {
    await settled();
    await report("narrow:" + JSON.stringify({ index: shots, theme: theme, state: state, width: innerWidth, height: innerHeight, measured: measured() }));
    await go("narrow-" + shots);
    shots += 1;
  }
  function diagramColours() {
    var svg = document.querySelector("[data-message-role='assistant'] svg[id^='mermaid']");
    var node = svg.querySelector(".node rect, .node polygon, .node circle");
    var edge = svg.querySelector(".flowchart-link, .edgePath path, path[class*='edge']");
    return { node: getComputedStyle(node).fill, edge: edge ? getComputedStyle(edge).stroke : "" };
  }

  window.addEventListener("load", async function () {
    try {
      await go("narrow");
      // The page is zoomed to 0.85 once the server's settings are read, so a 900 px window is
      // 900 or about 1059 CSS pixels wide, and the 1280 px window it started as 1280 or 1506.
      await need(function () { return innerWidth < 1100; }, "the narrow window");
      await call("PUT", "/api/fs/write", { path: "/workspace/narrow/notes.md", content: "# 笔记\\n" });
      var thread = await conversation("窄窗口");
      await call("PUT", "/api/threads/" + thread + "/workdir", { path: "/workspace/narrow" });
      openConversation(thread);
      await press("打开文件目录树 (⌘/Ctrl+B)");
      await need(function () { return document.querySelector("[data-file-tree]"); }, "the Workbench");
      var themes = ["light", "dark"];
      for (var t = 0; t < themes.length; t++) {
        setTheme(themes[t]);
        await shoot(themes[t], "idle", composerParts);
      }
      await sendText("#hold 请稍等");
      await need(function () { return labelled("停止生成"); }, "the stop button");
      for (var r = 0; r < themes.length; r++) {
        setTheme(themes[r]);
        await shoot(themes[r], "running", composerParts);
      }
      await call("POST", "/api/reply", { thread_id: thread, answer: "继续" });
      await need(function () { return labelled("发送消息"); }, "the end of the run");
      setTheme("dark");
      await sendText("整理一下会议纪要");
      var drawn = await need(function () {
        var done = document.querySelectorAll('[data-message-role="assistant"][data-streaming="false"]');
        var last = done[done.length - 1];
        return last && last.querySelector("svg[id^='mermaid'] .node") ? last.querySelector("svg[id^='mermaid']") : null;
      }, "the answer's diagram");
      drawn.scrollIntoView({ block: "center" });
      await shoot("dark", "diagram", diagramColours);
      await report("narrow-done");
    } catch (error) {
      await report("no-narrow:" + String(error && error.message) + " (" + innerWidth + " × " + innerHeight + ")");
    }
  });
`);

// The smallest window the shell allows.
const SMALLEST = { width: 900, height: 600 };

const inside = (inner, outer) =>
  inner.left >= outer.left - 0.5 && inner.right <= outer.right + 0.5 && inner.top >= outer.top - 0.5 && inner.bottom <= outer.bottom + 0.5;
const overlap = (a, b) => a.left < b.right - 0.5 && b.left < a.right - 0.5 && a.top < b.bottom - 0.5 && b.top < a.bottom - 0.5;
// Relative brightness of a computed "rgb(r, g, b)" colour, 0 (black) to 1 (white).
const brightness = (colour) => {
  const [r, g, b] = (colour.match(/\d+(\.\d+)?/g) ?? []).map(Number);
  return (0.2126 * r + 0.7152 * g + 0.0722 * b) / 255;
};

test("at the smallest window with the Workbench open, send and stop lie inside the composer in both themes; a dark answer's diagram is drawn dark", async () => {
  mkdirSync(screens, { recursive: true });
  const shell = startWithPageScript(narrowScript, { ...display.env, XDG_DATA_HOME: work, KORVEL_STANDIN_CONTROL: "1" });
  try {
    const { port, main } = await shown(shell);
    execFileSync("xdotool", ["windowsize", String(main.id), String(SMALLEST.width), String(SMALLEST.height)], { env: display.env });
    await letPagePass(port, "narrow");
    const shots = [];
    for (;;) {
      const next = await nextReport(shell, "narrow", shots.length, 120000);
      if (typeof next === "string") {
        assert.equal(next, "narrow-done", "the page went through every state");
        break;
      }
      const file = path.join(screens, `narrow-${next.state}-${next.theme}.png`);
      screenshotColours(display.env, main.id, file);
      shots.push({ ...next, file });
      await letPagePass(port, `narrow-${next.index}`);
    }

    const problems = shots.flatMap((shot) => {
      const where = path.basename(shot.file);
      if (shot.state === "diagram") {
        const { node, edge } = shot.measured;
        return [
          ...(brightness(node) > 0.5 ? [`${where}: diagram boxes filled ${node} on the dark page`] : []),
          ...(brightness(edge) < 0.3 ? [`${where}: diagram lines drawn ${edge} on the dark page`] : []),
        ];
      }
      const { frame, polish, folder } = shot.measured;
      const button = shot.measured[shot.state === "idle" ? "send" : "stop"];
      return [
        ...(!button ? [`${where}: no ${shot.state === "idle" ? "send" : "stop"} button`] : []),
        ...(button && !inside(button, frame) ? [`${where}: the ${shot.state === "idle" ? "send" : "stop"} button lies outside the composer`] : []),
        ...(polish && folder && overlap(polish, folder) ? [`${where}: the polish button covers the folder button`] : []),
      ];
    });
    assert.deepEqual(problems, []);
    assert.deepEqual(
      shots.map((shot) => `${shot.state}-${shot.theme}`),
      ["idle-light", "idle-dark", "running-light", "running-dark", "diagram-dark"],
    );
  } finally {
    await shell.stop();
  }
});
