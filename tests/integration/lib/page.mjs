// Page scripts, which the test build of the shell runs first in every page
// (KORVEL_TEST_PAGE_SCRIPT), and what they report through the stand-in.
import assert from "node:assert/strict";
import { writeFileSync } from "node:fs";
import path from "node:path";

import { installShell, startShell } from "./shell.mjs";
import { waitFor } from "./x11.mjs";

// `body` run on the main page only, with the shell's command API at hand as `core`.
export const onMainPage = (body) => `
(function () {
  if (location.pathname !== "/index.html" && location.pathname !== "/") return;
  var core = window.__KORVEL__.core;
${body}
})();
`;

// `body` on the main page, with these at hand: sleep(ms); until(find, ms), find's first
// truthy answer within ms, else null; server(), the stand-in's address; report(what),
// which leaves `what` in the stand-in's request log that the shell relays; go(step),
// which waits until the test lets the page pass (letPagePass).
export const reportingPage = (body) =>
  onMainPage(`
  function sleep(ms) { return new Promise(function (done) { setTimeout(done, ms); }); }
  async function until(find, ms) {
    for (var waited = 0; waited < ms; waited += 100) {
      var found = find();
      if (found) return found;
      await sleep(100);
    }
    return null;
  }
  var address = null;
  function server() {
    address = address || core.invoke("get_api_port").then(function (port) { return "http://127.0.0.1:" + port; });
    return address;
  }
  async function report(what) {
    await fetch((await server()) + "/api/__report/" + encodeURIComponent(what)).catch(function () {});
  }
  async function go(step) {
    for (;;) {
      try {
        if ((await fetch((await server()) + "/api/__go/" + step)).ok) return;
      } catch (e) {}
      await sleep(150);
    }
  }
${body}`);

// The test build, with the stand-in or `serverScript` beside it, running `script` first in its pages.
export function startWithPageScript(script, env, { serverScript } = {}) {
  const { dir, shell: binary } = installShell({ testBuild: true, serverScript });
  const file = path.join(dir, "page.js");
  writeFileSync(file, script);
  return startShell(binary, { ...env, KORVEL_TEST_PAGE_SCRIPT: file });
}

// Waits for a reportingPage's report `what` in the shell's output: true once it is
// there, "failed" once the page reported a no-… instead.
export function reportWaiter(shell, { timeoutMs }) {
  const reported = (what) => new RegExp(`^\\[sidecar\\] GET /api/__report/${what} `, "m").test(shell.out.stdout);
  return (what) => waitFor(() => reported(what) || (/__report\/no-/.test(shell.out.stdout) && "failed"), { what, timeoutMs });
}

// The stand-in's port, from the start line the shell relays.
export async function standinPort(shell) {
  const line = await waitFor(() => shell.out.stdout.match(/on http:\/\/127\.0\.0\.1:(\d+)/), { what: "the server's start line" });
  return Number(line[1]);
}

// Lets the page's go(step) pass: the stand-in, started with KORVEL_STANDIN_CONTROL,
// answers /api/__go/<step> from now on.
export async function letPagePass(port, step) {
  const answer = await fetch(`http://127.0.0.1:${port}/__control/script`, {
    method: "POST",
    headers: { "Content-Type": "application/json" },
    body: JSON.stringify({ route: `/api/__go/${step}`, status: 200, body: {} }),
  });
  assert.equal(answer.status, 200);
}
