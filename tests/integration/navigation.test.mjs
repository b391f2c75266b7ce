// The main page sends its own window to addresses that would replace it without an
// answer: each is refused, the page stays where it is and its commands still work.
import { test } from "node:test";
import assert from "node:assert/strict";
import net from "node:net";

import { letPagePass, reportWaiter, reportingPage, standinPort, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { waitFor } from "./lib/x11.mjs";

const display = useDisplay({ clearBetweenTests: true });

const ADDRESSES = ["about:blank", "about:blank#top", "about:korvel", "korvel-nothing:page"];

// For each address: navigate there, then call a command in the next task, by when the
// navigation has asked for its decision; the shell answers in order. A page let go
// says so as it leaves. A refused navigation may cancel a request on its way: the report
// is sent again until it arrives.
const pageScript = reportingPage(`
  var addresses = ${JSON.stringify(ADDRESSES)};
  async function reportSurely(what) {
    for (;;) {
      try { return await fetch((await server()) + "/api/__report/" + encodeURIComponent(what)); }
      catch (e) { await sleep(100); }
    }
  }
  window.addEventListener("load", async function () {
    var base = await server();
    window.addEventListener("pagehide", function () { navigator.sendBeacon(base + "/api/__report/no-longer-here"); });
    for (var i = 0; i < addresses.length; i++) {
      location.href = addresses[i];
      await sleep(0);
      var port = await core.invoke("get_api_port").then(function () { return "answered"; }, String);
      var home = location.href.startsWith("korvel://localhost/") ? "home" : "away";
      await reportSurely("stayed-" + i + "-" + port + "-" + home);
    }
  });
`);

test("addresses that would replace the page without an answer are refused, the page stays and answers", async () => {
  const shell = startWithPageScript(pageScript, display.env);
  const reported = reportWaiter(shell, { timeoutMs: 20000 });
  try {
    for (let i = 0; i < ADDRESSES.length; i++) {
      const stayed = await reported(`stayed-${i}-answered-home`);
      assert.equal(stayed, true, ADDRESSES[i]);
    }
    assert.equal(shell.child.exitCode, null);
  } finally {
    await shell.stop();
  }
});

// A server that takes the connection and drops it: the load fails before any answer.
function startDropping() {
  const server = net.createServer((socket) => {
    server.dropped += 1;
    socket.destroy();
  });
  server.dropped = 0;
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

test("a web address whose load fails before an answer leaves the page in place of an error page", async () => {
  const dropping = await startDropping();
  const page = reportingPage(`
  window.addEventListener("load", async function () {
    await server();
    location.href = "http://127.0.0.1:${dropping.address().port}/";
    await go("failed");
    var port = await core.invoke("get_api_port").then(function () { return "answered"; }, String);
    await report("after-" + port + "-" + (location.href.startsWith("korvel://localhost/") ? "home" : "away"));
  });
`);
  const shell = startWithPageScript(page, { ...display.env, KORVEL_STANDIN_CONTROL: "1" });
  const reported = reportWaiter(shell, { timeoutMs: 20000 });
  try {
    const port = await standinPort(shell);
    await waitFor(() => dropping.dropped > 0, { what: "the window's request", timeoutMs: 20000 });
    await letPagePass(port, "failed");
    assert.equal(await reported("after-answered-home"), true);
  } finally {
    await shell.stop();
    dropping.close();
  }
});
