// A sandboxed frame floods the shell's message handler with strings as large as a
// command may be; the shell drops them unread and answers the page's next command soon.
import { test } from "node:test";
import assert from "node:assert/strict";

import { reportWaiter, reportingPage, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";

const display = useDisplay({ clearBetweenTests: true });

const MESSAGES = 12;
// Converting every string whole takes the shell seconds; dropping them unread, a tenth of that.
const ANSWER_WITHIN_MS = 1200;

const FLOOD = `<script>
var handler = window.webkit.messageHandlers.korvel;
var large = "a".repeat(64 << 20);
for (var i = 0; i < ${MESSAGES}; i++) handler.postMessage(large + i);
parent.postMessage("flooded", "*");
</script>`;

// The page's command goes after the flood: the shell handles messages in order.
const pageScript = reportingPage(`
  window.addEventListener("message", async function (event) {
    if (event.data !== "flooded") return;
    var start = performance.now();
    var port = await core.invoke("get_api_port").then(function () { return "answered"; }, String);
    await report("after-flood-" + port + "-" + Math.round(performance.now() - start));
  });
  window.addEventListener("load", async function () {
    await server();
    var frame = document.createElement("iframe");
    frame.sandbox = "allow-scripts";
    frame.srcdoc = ${JSON.stringify(FLOOD)};
    document.body.appendChild(frame);
  });
`);

test("a flood of large messages from a frame is dropped unread and the page's command is answered soon", async () => {
  const shell = startWithPageScript(pageScript, display.env);
  const reported = reportWaiter(shell, { timeoutMs: 60000 });
  try {
    await reported("after-flood-answered-\\d+");
    const took = Number(shell.out.stdout.match(/__report\/after-flood-answered-(\d+) /)[1]);
    assert.ok(took < ANSWER_WITHIN_MS, `answered after ${took} ms`);
    assert.equal(shell.child.exitCode, null);
  } finally {
    await shell.stop();
  }
});
