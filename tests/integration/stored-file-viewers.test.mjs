// Stored files in the real front end in the real shell: the page's origin (korvel://localhost)
// is a site of its own beside the server, and its file viewers still show what they load from
// there. A picture opened in the workbench loads; a PDF shows its page, dark text on white,
// in WebKit's own viewer (checked in the window's pixels, not only in the page).
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { onePagePdf } from "./lib/pdf.mjs";
import { reportingPage, startWithPageScript } from "./lib/page.mjs";
import { buildDir } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { waitFor, windowsNamed } from "./lib/x11.mjs";

const display = useDisplay();
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-stored-viewers-"));
const logs = path.join(buildDir, "test-logs");

// One line of large black text near the page's top.
const HELLO = "BT /F1 48 Tf 72 640 Td (Hello PDF) Tj ET";

// A 3 × 2 picture.
const PICTURE = "iVBORw0KGgoAAAANSUhEUgAAAAMAAAACCAIAAAASFvFNAAAAEElEQVR4nGM4oaEBQQxwFgBFdAaR8TH9JAAAAABJRU5ErkJggg==";

const FOLDER = "/workspace/demo";

// As the user: a conversation with file cards, the workbench opened from one, its tree shown;
// then the picture and the PDF opened from the tree. Reports the picture's natural size and
// where the PDF's frame lies in the window.
const pageScript = reportingPage(`
  function press(element) { element.click(); return element; }
  function button(label) { return document.querySelector('button[aria-label="' + label + '"]'); }
  function treeItem(file) { return document.querySelector('[data-file-tree] [data-tree-path="${FOLDER}/' + file + '"]'); }
  window.addEventListener("load", async function () {
    try {
      var base = await server();
      var send = function (method, route, body) {
        return fetch(base + route, { method: method, headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
      };
      await send("PUT", "/api/fs/write-data-url", { path: "${FOLDER}/guide.pdf", data_url: "data:application/pdf;base64,${Buffer.from(onePagePdf(HELLO), "latin1").toString("base64")}" });
      await send("PUT", "/api/fs/write-data-url", { path: "${FOLDER}/picture.png", data_url: "data:image/png;base64,${PICTURE}" });
      var thread = await (await send("POST", "/api/threads", { title: "文件", bound_skill: "", work_dir: "", parent_id: null })).json();
      await (await send("POST", "/api/chat", { thread_id: thread.id, message: "#files-9" })).text();
      history.pushState(null, "", "/c/" + thread.id);
      window.dispatchEvent(new PopStateEvent("popstate"));
      press(await until(function () { return button("打开 chart.py"); }, 30000));
      press(await until(function () { return button("打开目录树"); }, 30000));
      press(await until(function () { return treeItem("picture.png"); }, 30000));
      var picture = await until(function () {
        var image = document.querySelector("[data-image-viewer] img");
        return image && image.complete && image.naturalWidth > 0 ? image : null;
      }, 30000);
      await report("picture:" + (picture ? picture.naturalWidth + "x" + picture.naturalHeight : "none"));
      press(treeItem("guide.pdf"));
      var frame = await until(function () { return document.querySelector('iframe[title="guide.pdf"]'); }, 30000);
      if (!frame) return report("no-pdf-frame");
      var box = frame.getBoundingClientRect();
      await report("pdf-frame:" + [box.left, box.top, box.width, box.height, window.innerWidth].map(Math.round).join(","));
    } catch (error) {
      await report("no-files:" + String(error && error.message));
    }
  });
`);

// The page's first report that begins with `prefix`, or its first failure ("no-…").
function reportOf(shell, prefix) {
  return waitFor(
    () => {
      const seen = [...shell.out.stdout.matchAll(/^\[sidecar\] GET \/api\/__report\/(\S+) /gm)].map((m) => decodeURIComponent(m[1]));
      return seen.find((what) => what.startsWith(prefix) || what.startsWith("no-"));
    },
    { what: `the page's report ${prefix}`, timeoutMs: 90000 },
  );
}

// The window's pixels in a box, as RGB bytes.
function pixels(env, windowId, { left, top, width, height }) {
  return execFileSync("convert", [`x:${windowId}`, "-crop", `${width}x${height}+${left}+${top}`, "+repage", "-depth", "8", "rgb:-"], {
    env,
    maxBuffer: 64 * 1024 * 1024,
  });
}

// A drawn page: a white area of some size holding dark text. The viewer's grey background,
// its toolbar (kept out of the box) and an empty page show no such thing.
function showsPage(rgb, width) {
  let white = 0;
  let top = Infinity;
  let bottom = -1;
  let left = Infinity;
  let right = -1;
  const at = (i) => [rgb[i * 3], rgb[i * 3 + 1], rgb[i * 3 + 2]];
  const count = rgb.length / 3;
  for (let i = 0; i < count; i++) {
    if (at(i).every((value) => value >= 248)) {
      white += 1;
      const x = i % width;
      const y = Math.floor(i / width);
      top = Math.min(top, y);
      bottom = Math.max(bottom, y);
      left = Math.min(left, x);
      right = Math.max(right, x);
    }
  }
  let dark = 0;
  for (let y = top; y <= bottom; y++) {
    for (let x = left; x <= right; x++) if (at(y * width + x).every((value) => value <= 90)) dark += 1;
  }
  return { white: white / count, dark };
}

test("a stored picture and a stored PDF show in the workbench: the PDF's page is drawn, dark text on white", async () => {
  const shell = startWithPageScript(pageScript, { ...display.env, XDG_DATA_HOME: work });
  try {
    assert.equal(await reportOf(shell, "picture:"), "picture:3x2", "the picture loaded at its natural size");
    const frame = await reportOf(shell, "pdf-frame:");
    assert.match(frame, /^pdf-frame:/);
    const main = windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 1280);
    // The page's pixels to the window's (the shell zooms the page), below the viewer's toolbar.
    const [left, top, width, height, pageWidth] = frame.slice("pdf-frame:".length).split(",").map(Number);
    const scale = main.width / pageWidth;
    const toolbar = 60;
    const box = { left: Math.round(left * scale), top: Math.round((top + toolbar) * scale), width: Math.floor(width * scale), height: Math.floor((height - toolbar) * scale) };
    let seen = { white: 0, dark: 0 };
    try {
      await waitFor(
        () => {
          seen = showsPage(pixels(display.env, main.id, box), box.width);
          return seen.white > 0.1 && seen.dark > 200;
        },
        { what: "the PDF's page drawn in the window", timeoutMs: 45000, intervalMs: 500 },
      );
    } catch (error) {
      mkdirSync(logs, { recursive: true });
      execFileSync("convert", [`x:${main.id}`, path.join(logs, "stored-pdf.png")], { env: display.env });
      throw new Error(`${error.message}: ${(seen.white * 100).toFixed(1)} % white, ${seen.dark} dark pixels on it (build/test-logs/stored-pdf.png)`);
    }
  } finally {
    await shell.stop();
  }
});
