// What a sandboxed frame throws at the shell's message handler (large byte arrays,
// strings as large as a command may be, objects of many keys, a flood of small
// messages) never reaches the shell's process, and the values the page's own bridge
// refuses never leave the page: the shell's memory stays near where it was and the
// page's next command is answered soon.
import { test } from "node:test";
import assert from "node:assert/strict";
import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";

import { letPagePass, reportWaiter, reportingPage, standinPort, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";

const display = useDisplay({ clearBetweenTests: true });

// While a case runs, the shell's peak resident memory stays within this of where it was,
// and the processor time it spends within this: a shell that took the values in would
// spend seconds of it on them, which a busy machine does not change much.
const MEMORY_MARGIN_KB = 64 * 1024;
const CPU_WITHIN_MS = 2000;
// From the end of a case to the answer of the page's next command. The frame runs on the
// page's thread, whose collection of the frame's garbage comes first, and the machine may
// be busy: the bound is generous, against a shell frozen by what a frame sent.
const ANSWER_WITHIN_MS = 15000;

// Each case's script. A sandboxed frame posts through whatever handler it finds (a
// byte array of 1 MiB is already half a gigabyte to a shell that takes it in); the
// page calls its bridge.
const cases = [
  { name: "frame-bytes", frame: "send(new Uint8Array(1 << 20));" },
  { name: "frame-strings", frame: 'var large = "a".repeat(64 << 20); for (var i = 0; i < 12; i++) send(large + i);' },
  {
    name: "frame-keys",
    frame: 'for (var n = 0; n < 4; n++) { var o = {}; for (var i = 0; i < 500000; i++) o["k" + i] = i; send(o); }',
  },
  { name: "frame-small", frame: 'for (var i = 0; i < 100000; i++) send("1,1\\n{}" + i);' },
  { name: "page-bytes", page: "new Uint8Array(4 << 20)", refused: "command message is not text" },
  {
    name: "page-keys",
    page: '(function () { var o = {}; for (var i = 0; i < 500000; i++) o["k" + i] = i; return o; })()',
    refused: "command message is not text",
  },
  { name: "page-string", page: '"1,1\\n" + "a".repeat((64 << 20) + 64)', refused: "command message is larger than 64 MiB" },
];

const frameDocument = (body) => `<script>
var handlers = window.webkit && window.webkit.messageHandlers;
var handler = handlers && handlers.korvel;
function send(value) { if (handler) handler.postMessage(value); }
${body}
parent.postMessage("stopped", "*");
</script>`;

// In the page: the frame's document, or a function that builds the value for the bridge.
const pageCase = (c) =>
  c.frame
    ? `{ name: "${c.name}", frame: ${JSON.stringify(frameDocument(c.frame))} }`
    : `{ name: "${c.name}", value: function () { return ${c.page}; } }`;

// The page runs each case when the test lets it, then times its next command.
const pageScript = reportingPage(`
  var cases = [${cases.map(pageCase).join(",\n")}];
  function frameStopped(doc) {
    return new Promise(function (done) {
      var frame = document.createElement("iframe");
      frame.sandbox = "allow-scripts";
      window.addEventListener("message", function stopped(event) {
        if (event.source !== frame.contentWindow || event.data !== "stopped") return;
        window.removeEventListener("message", stopped);
        done(frame);
      });
      frame.srcdoc = doc;
      document.body.appendChild(frame);
    });
  }
  window.addEventListener("load", async function () {
    await go("start"); // the server is up to hear the reports
    await report("ready");
    for (var i = 0; i < cases.length; i++) {
      var c = cases[i];
      await go(c.name);
      var outcome = "stopped", frame = null;
      if (c.frame) {
        frame = await frameStopped(c.frame);
      } else {
        try { window.__KORVEL_BRIDGE__.post(c.value()); outcome = "posted"; }
        catch (e) { outcome = "refused:" + e.message; }
      }
      var start = performance.now();
      var answer = await core.invoke("get_api_port").then(function () { return "answered"; }, String);
      var took = Math.round(performance.now() - start);
      if (frame) frame.remove();
      await report(c.name + "=" + JSON.stringify({ answer: answer, took: took, outcome: outcome }));
    }
  });
`);

function memoryKb(pid, field) {
  const status = readFileSync(`/proc/${pid}/status`, "utf8");
  return Number(status.match(new RegExp(`^${field}:\\s+(\\d+) kB`, "m"))[1]);
}

const TICKS_PER_SECOND = Number(execFileSync("getconf", ["CLK_TCK"], { encoding: "utf8" }));

// The processor time of all the process's threads, user and system.
function cpuMs(pid) {
  const fields = readFileSync(`/proc/${pid}/stat`, "utf8").split(") ")[1].split(" ");
  return ((Number(fields[11]) + Number(fields[12])) * 1000) / TICKS_PER_SECOND;
}

test("what frames post and the page's bridge refuses stays out of the shell's process", async () => {
  const shell = startWithPageScript(pageScript, { ...display.env, KORVEL_STANDIN_CONTROL: "1" });
  const reported = reportWaiter(shell, { timeoutMs: 60000 });
  try {
    const port = await standinPort(shell);
    await letPagePass(port, "start");
    await reported("ready");
    const pid = shell.child.pid;
    for (const c of cases) {
      const baseline = memoryKb(pid, "VmRSS");
      writeFileSync(`/proc/${pid}/clear_refs`, "5"); // the peak starts again from here
      const cpuBefore = cpuMs(pid);
      await letPagePass(port, c.name);
      await reported(`${c.name}%3D\\S+`);
      const peak = memoryKb(pid, "VmHWM");
      const cpu = cpuMs(pid) - cpuBefore;
      const line = shell.out.stdout.match(new RegExp(`__report/${c.name}%3D(\\S+) `))[1];
      const { answer, took, outcome } = JSON.parse(decodeURIComponent(line));
      assert.equal(answer, "answered", c.name);
      assert.equal(outcome, c.frame ? "stopped" : `refused:${c.refused}`, c.name);
      assert.ok(peak - baseline <= MEMORY_MARGIN_KB, `${c.name}: peak ${peak} kB over a baseline of ${baseline} kB`);
      assert.ok(cpu <= CPU_WITHIN_MS, `${c.name}: ${cpu} ms of processor time`);
      assert.ok(took <= ANSWER_WITHIN_MS, `${c.name}: answered after ${took} ms`);
    }
    assert.equal(shell.child.exitCode, null);
  } finally {
    await shell.stop();
  }
});
