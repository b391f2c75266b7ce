// An HTML visualization the agent wrote, shown by the real front end in the real shell:
// inside its frame the document finds no shell API, no message handler of the shell to
// post a command to, and cannot reach the page's API.
import { test } from "node:test";
import assert from "node:assert/strict";
import http from "node:http";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { onMainPage, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { waitFor } from "./lib/x11.mjs";

const display = useDisplay({ clearBetweenTests: true });
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-visualization-"));

// The document the agent writes: it tries the shell every way it could and tells the page.
const PROBE = `<!doctype html><html><head><title>probe</title></head><body><div style="height: 200px">探针</div><script>
var seen = { api: typeof window.__KORVEL__, bridge: typeof window.__KORVEL_BRIDGE__ };
var handlers = window.webkit && window.webkit.messageHandlers;
var handler = handlers && handlers.korvel;
seen.handler = !!handler;
var exit = JSON.stringify({ cmd: "plugin:process|exit", callback: 1, error: 2, payload: { code: 42 } });
if (handler) { handler.postMessage(exit); handler.postMessage("1,2\\n" + exit); }
if (window.__KORVEL__) { try { window.__KORVEL__.process.exit(42); } catch (e) {} }
try { parent.__KORVEL__.process.exit(42); seen.parent = "reached"; } catch (e) { seen.parent = e.name; }
parent.postMessage({ type: "probe", seen: seen }, "*");
</script></body></html>`;

// Reports from the page, on a server of its own.
function startReports() {
  const reports = new Map();
  const server = http.createServer((req, res) => {
    const [, , name, ...rest] = new URL(req.url, "http://x").pathname.split("/");
    reports.set(name, decodeURIComponent(rest.join("/")));
    res.writeHead(204, { "Access-Control-Allow-Origin": "*" }).end();
  });
  return new Promise((resolve) =>
    server.listen(0, "127.0.0.1", () =>
      resolve({ port: server.address().port, reports, close: () => (server.closeAllConnections(), server.close()) }),
    ),
  );
}

// As the user: a conversation whose answer wrote the document and shows it inline, opened in the page.
const pageScript = (reportPort) => onMainPage(`
  var report = function (name, value) {
    return fetch("http://127.0.0.1:${reportPort}/report/" + name + "/" + encodeURIComponent(JSON.stringify(value)));
  };
  // The shell handles messages in order: once the page's own next command is answered,
  // whatever the frame posted before has been dealt with.
  window.addEventListener("message", async function (event) {
    if (!event.data || event.data.type !== "probe") return;
    var port = await core.invoke("get_api_port").then(function () { return "answered"; }, String);
    report("probe", { seen: event.data.seen, page: port });
  });
  window.addEventListener("load", async function () {
    try {
      var server = "http://127.0.0.1:" + (await core.invoke("get_api_port"));
      var post = function (route, body) {
        return fetch(server + route, { method: "POST", headers: { "Content-Type": "application/json" }, body: JSON.stringify(body) });
      };
      var thread = await (await post("/api/threads", { title: "可视化", bound_skill: "", work_dir: "", parent_id: null })).json();
      await (await post("/api/chat", { thread_id: thread.id, message: "#vis " + ${JSON.stringify(PROBE)} })).text();
      history.pushState(null, "", "/c/" + thread.id);
      window.dispatchEvent(new PopStateEvent("popstate"));
      for (var i = 0; i < 200 && !document.querySelector("iframe[data-visualization-frame]"); i++) {
        await new Promise(function (done) { setTimeout(done, 100); });
      }
      var frame = document.querySelector("iframe[data-visualization-frame]");
      await report("frame", frame ? { sandbox: frame.getAttribute("sandbox"), src: frame.getAttribute("src") } : null);
    } catch (error) {
      await report("failure", String(error));
    }
  });
`);

test("a visualization frame reaches neither the shell's API, its message handlers nor a granted command", async () => {
  const reports = await startReports();
  const shell = startWithPageScript(pageScript(reports.port), { ...display.env, XDG_DATA_HOME: work });
  try {
    await waitFor(() => reports.reports.has("frame") || reports.reports.has("failure"), { what: "the visualization frame", timeoutMs: 40000 });
    assert.equal(reports.reports.get("failure"), undefined);
    const frame = JSON.parse(reports.reports.get("frame"));
    assert.equal(frame.sandbox, "allow-scripts");
    assert.match(frame.src, /\/api\/raw\/workspace\/demo\/charts\/sales\.html\?visualization=1&theme=(light|dark)$/);
    await waitFor(() => reports.reports.has("probe"), { what: "the document's report", timeoutMs: 20000 });
    const { seen, page } = JSON.parse(reports.reports.get("probe"));
    assert.deepEqual(
      { api: seen.api, bridge: seen.bridge, handler: seen.handler, parent: seen.parent },
      { api: "undefined", bridge: "undefined", handler: false, parent: "SecurityError" },
    );
    assert.equal(page, "answered");
    assert.equal(shell.child.exitCode, null, "the shell still runs");
  } finally {
    await shell.stop();
    reports.close();
  }
});
