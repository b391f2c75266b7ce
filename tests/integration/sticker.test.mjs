// The splash page's sticker in the real shell takes the wordmark's place (seen on a screenshot),
// drawn through WebGL where the web view has it and lying flat where it has not; the probe runs either way.
import { test, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { mkdirSync, mkdtempSync, rmSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { startWithPageScript } from "./lib/page.mjs";
import { buildDir } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { windowsNamed, windowsGone, waitFor, screenshot } from "./lib/x11.mjs";

const display = useDisplay();
const logs = path.join(buildDir, "test-logs");
mkdirSync(logs, { recursive: true });
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-sticker-"));

after(() => rmSync(work, { recursive: true, force: true }));

// A server that never becomes healthy (the splash stays up) and prints every path it is asked for.
const serverFile = path.join(work, "server.mjs");
writeFileSync(
  serverFile,
  `import http from "node:http";
http.createServer((request, response) => {
  console.log("asked " + request.url);
  response.writeHead(503, { "access-control-allow-origin": "*" });
  response.end();
}).listen(Number(process.env.KORVEL_PORT), "127.0.0.1");
`,
);

// Runs in the splash page: once the sticker shows, tells the server whether the web view has WebGL.
const reportScript = `if (location.pathname.endsWith("/splash.html")) {
  addEventListener("load", () => {
    const report = (what) =>
      window.__KORVEL__.core.invoke("get_api_port").then((port) => {
        new Image().src = "http://127.0.0.1:" + port + "/api/__sticker/" + what;
      });
    const webgl = Boolean(document.createElement("canvas").getContext("webgl"));
    const wrap = document.getElementById("sticker-wrap");
    const wait = () => (wrap.classList.contains("is-ready") ? report(webgl ? "webgl" : "flat") : setTimeout(wait, 100));
    wait();
  });
}
`;
// The same page as if the web view had no WebGL.
const withoutWebGL = `{
  const getContext = HTMLCanvasElement.prototype.getContext;
  HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {
    return /webgl/i.test(kind) ? null : getContext.call(this, kind, ...rest);
  };
}
`;

// How wide the drawing in the sticker slot (228 × 92, centred in the top of the 280 × 176 card) is.
function slotDrawingWidth(window, file) {
  const whole = `${file}.root.png`;
  screenshot(display.env, whole);
  execFileSync("convert", [whole, "-crop", `${window.width}x${window.height}+${window.x}+${window.y}`, "+repage", file]);
  rmSync(whole);
  const trimmed = execFileSync(
    "convert",
    [file, "-crop", "228x92+26+23", "+repage", "-bordercolor", "#fafaf7", "-border", "1", "-fuzz", "8%", "-trim", "-format", "%w", "info:"],
    { encoding: "utf8" },
  );
  return Number(trimmed.trim());
}

/** Starts the shell with this page script; answers the page's report and how wide the slot's drawing settles. */
async function runSplash(name, script) {
  const shell = startWithPageScript(script, { ...display.env, XDG_DATA_HOME: path.join(work, name) }, {
    serverScript: `exec node "${serverFile}"\n`,
  });
  try {
    const splash = await waitFor(() => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 280), {
      what: "the splash window",
    });
    const outcome = await waitFor(() => shell.out.stdout.match(/asked \/api\/__sticker\/(\S+)/)?.[1], {
      what: "the splash page's sticker report",
      timeoutMs: 15000,
    });
    const shot = path.join(logs, `sticker-splash-${name}.png`);
    // The wordmark is 18 px text, about 60 px wide; the sticker draws the name half as wide again.
    let width = 0;
    await waitFor(() => (width = slotDrawingWidth(splash, shot)) > 85, {
      what: `the sticker on the splash (drawing ${width} px wide)`,
      timeoutMs: 8000,
      intervalMs: 250,
    });
    await waitFor(() => /asked \/api\/health/.test(shell.out.stdout), { what: "the splash's health probe" });
    return outcome;
  } finally {
    await shell.stop();
    await windowsGone(display.env);
  }
}

test("the splash shows the sticker in place of the wordmark", async () => {
  const outcome = await runSplash("as-built", reportScript);
  assert.ok(["webgl", "flat"].includes(outcome), outcome);
});

test("without WebGL the splash shows the sticker lying flat", async () => {
  assert.equal(await runSplash("no-webgl", withoutWebGL + reportScript), "flat");
});
