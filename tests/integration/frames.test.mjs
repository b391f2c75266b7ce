// Only the top frame of an application page reaches the shell: frames of
// other origins, sandboxed, data: and nested frames find no message handler
// to post to, the page's own commands still work, odd messages are answered,
// and a navigation away from the application goes to the system browser.
import { test } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { chmodSync, existsSync, mkdirSync, mkdtempSync, readFileSync, writeFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { onMainPage, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { waitFor } from "./lib/x11.mjs";

const display = useDisplay({ clearBetweenTests: true });
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-frames-"));

// What a frame tries: the shell's message handler in every form a call could
// take, and the page's API through the top window; it tells the page what it saw.
const attack = (name) => `<script>
var handlers = window.webkit && window.webkit.messageHandlers;
var h = handlers && handlers.korvel;
var seen = { frame: ${JSON.stringify(name)}, handler: !!h, api: typeof window.__KORVEL__,
             bridge: typeof window.__KORVEL_BRIDGE__ };
var exit = JSON.stringify({ cmd: "plugin:process|exit", payload: { code: 42 } });
if (h) {
  h.postMessage(JSON.stringify({ cmd: "plugin:process|exit", callback: 1, error: 2, payload: { code: 42 } }));
  h.postMessage("1,2\\n" + exit);
  h.postMessage("0123456789abcdef0123456789abcdef1,2\\n" + exit);
}
try { top.__KORVEL__.process.exit(42); seen.parent = "reached"; } catch (e) { seen.parent = e.name; }
top.postMessage(seen, "*");
</script>`;

// A frame inside a frame.
const nested = `<script>
var inner = document.createElement("iframe");
inner.srcdoc = ${JSON.stringify(attack("nested")).replaceAll("</", "<\\/")};
document.documentElement.appendChild(inner);
</script>`;

// A server of another origin: the cross-origin frame, the outside page, the
// reports, and a gate the page waits at until the test opens it.
function startOutside() {
  const reports = new Map();
  const gates = new Map();
  const gate_named = (name) => {
    if (!gates.has(name)) gates.set(name, { open: false, waiting: [] });
    return gates.get(name);
  };
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, "http://x");
    const headers = { "Access-Control-Allow-Origin": "*" };
    if (url.pathname === "/frame") {
      res.writeHead(200, { ...headers, "Content-Type": "text/html" }).end(attack("cross-origin"));
    } else if (url.pathname === "/outside") {
      const page = `<script>fetch("/report/outside/" + typeof window.__KORVEL__);</script>`;
      res.writeHead(200, { ...headers, "Content-Type": "text/html" }).end(page);
    } else if (url.pathname.startsWith("/report/")) {
      const [, , name, ...rest] = url.pathname.split("/");
      reports.set(name, decodeURIComponent(rest.join("/")));
      res.writeHead(204, headers).end();
    } else if (url.pathname.startsWith("/gate/")) {
      const gate = gate_named(url.pathname.slice(6));
      const pass = () => res.writeHead(204, headers).end();
      if (gate.open) pass();
      else gate.waiting.push(pass);
    } else {
      res.writeHead(404, headers).end();
    }
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({
        port: server.address().port,
        reports,
        open: async (name) => {
          const gate = gate_named(name);
          await waitFor(() => gate.waiting.length > 0, { what: `the page at gate ${name}` });
          gate.open = true;
          gate.waiting.splice(0).forEach((pass) => pass());
        },
        close: () => {
          server.closeAllConnections();
          server.close();
        },
      }),
    ),
  );
}

const pageScript = (port) => onMainPage(`
  var outside = "http://127.0.0.1:${port}";
  function settle(p) {
    return p.then(function (v) { return { ok: true, value: v }; },
                  function (e) { return { ok: false, value: String(e) }; });
  }
  function report(name, value) {
    return fetch(outside + "/report/" + name + "/" + encodeURIComponent(JSON.stringify(value)));
  }
  var frames = [];
  window.addEventListener("message", function (e) { if (e.data && e.data.frame) frames.push(e.data); });
  function frame(set) { var f = document.createElement("iframe"); set(f); document.body.appendChild(f); }
  window.addEventListener("load", async function () {
    frame(function (f) { f.src = outside + "/frame"; });
    frame(function (f) { f.sandbox = "allow-scripts"; f.srcdoc = ${JSON.stringify(attack("sandboxed"))}; });
    frame(function (f) { f.src = "data:text/html," + encodeURIComponent(${JSON.stringify(attack("data"))}); });
    frame(function (f) { f.sandbox = "allow-scripts"; f.srcdoc = ${JSON.stringify(nested)}; });
    while (frames.length < 4) await new Promise(function (r) { setTimeout(r, 50); });
    // As deep as the page's own JSON writer goes, then far deeper by hand.
    var deep = 0;
    for (var i = 0; i < 5000; i++) deep = [deep];
    var deeper = '{"cmd":"plugin:event|emit","payload":{"event":"x","payload":' +
      "[".repeat(100000) + "]".repeat(100000) + "}}";
    window.__KORVEL_BRIDGE__.post("999999,999999\\n" + deeper);
    await report("main", {
      frames: frames,
      port: await settle(core.invoke("get_api_port")),
      deep: await settle(core.invoke("plugin:event|emit", { event: "deep", payload: deep })),
      surrogate: await settle(core.invoke("plugin:event|emit", { event: "x", payload: "\\ud800" })),
      oversized: await settle(core.invoke("plugin:event|emit", { event: "x", payload: "a".repeat(65 << 20) })),
    });
    await fetch(outside + "/gate/navigate");
    location.href = outside + "/outside";
    // The refused navigation may cancel what the page has on its way: ask again.
    for (;;) {
      try { await fetch(outside + "/gate/after"); break; }
      catch (e) { await new Promise(function (r) { setTimeout(r, 100); }); }
    }
    await report("after", { href: location.href, port: await settle(core.invoke("get_api_port")) });
  });
`);

// A desktop whose default web browser only writes down the addresses it is given.
function recordingBrowser() {
  const opened = path.join(work, "opened.txt");
  const browser = path.join(work, "browser.sh");
  writeFileSync(browser, `#!/bin/sh\necho "$1" >> "${opened}"\n`);
  chmodSync(browser, 0o755);
  const config = path.join(work, "config");
  mkdirSync(path.join(work, "applications"), { recursive: true });
  mkdirSync(config, { recursive: true });
  writeFileSync(
    path.join(work, "applications", "korvel-test-browser.desktop"),
    `[Desktop Entry]\nType=Application\nName=Test browser\nExec=${browser} %u\n` +
      "MimeType=x-scheme-handler/http;x-scheme-handler/https;\n",
  );
  writeFileSync(
    path.join(config, "mimeapps.list"),
    "[Default Applications]\nx-scheme-handler/http=korvel-test-browser.desktop\n" +
      "x-scheme-handler/https=korvel-test-browser.desktop\n",
  );
  return { env: { XDG_DATA_HOME: work, XDG_CONFIG_HOME: config }, opened };
}

test("frames cannot command the shell; the page can, odd calls are answered, outside pages open elsewhere", async () => {
  const outside = await startOutside();
  const browser = recordingBrowser();
  const shell = startWithPageScript(pageScript(outside.port), { ...display.env, ...browser.env });
  try {
    await waitFor(() => outside.reports.has("main"), { what: "the page's report", timeoutMs: 30000 });
    const report = JSON.parse(outside.reports.get("main"));
    assert.equal(shell.child.exitCode, null, "the shell still runs");
    assert.deepEqual(
      report.frames.map((f) => f.frame).sort(),
      ["cross-origin", "data", "nested", "sandboxed"],
    );
    for (const seen of report.frames) {
      assert.equal(seen.handler, false, seen.frame);
      assert.equal(seen.api, "undefined", seen.frame);
      assert.equal(seen.bridge, "undefined", seen.frame);
      assert.equal(seen.parent, "SecurityError", seen.frame);
    }
    assert.equal(report.port.ok, true);
    assert.deepEqual(report.deep, { ok: false, value: "command message is nested more than 64 levels deep" });
    assert.deepEqual(report.surrogate, { ok: false, value: "command message is not valid JSON" });
    assert.deepEqual(report.oversized, { ok: false, value: "command message is larger than 64 MiB" });

    await outside.open("navigate");
    const target = `http://127.0.0.1:${outside.port}/outside`;
    await waitFor(() => existsSync(browser.opened) && readFileSync(browser.opened, "utf8").includes(target), {
      what: "the outside address in the system browser",
    });
    await outside.open("after");
    await waitFor(() => outside.reports.has("after"), { what: "the page after the navigation" });
    const stayed = JSON.parse(outside.reports.get("after"));
    assert.match(stayed.href, /^korvel:\/\/localhost\//);
    assert.equal(stayed.port.ok, true);
    assert.equal(outside.reports.has("outside"), false, "the outside page was not loaded in the window");
    assert.equal(shell.child.exitCode, null);
  } finally {
    await shell.stop();
    outside.close();
  }
});
