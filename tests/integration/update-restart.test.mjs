// The pages' update flow against the test build's release server: check,
// download and install into the shell's own folder, restart. The restart runs
// the installed version, and the user's other files in that folder stay. The
// second test goes through the update page itself, as a user would.
import { test, before, after } from "node:test";
import assert from "node:assert/strict";
import { execFileSync, spawn } from "node:child_process";
import { randomBytes } from "node:crypto";
import { mkdirSync, mkdtempSync, readFileSync, writeFileSync, chmodSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { reportingPage } from "./lib/page.mjs";
import { waitFor } from "./lib/x11.mjs";
import { buildDir, installShell, root, startShell } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";

// Where the test build looks for its releases and whom it trusts.
const releasePort = 48443;
const trustedCa = path.join(buildDir, "test-update", "ca.pem");
const updateKey = path.join(root, "tests", "fixtures", "updater", "testhooks", "update-key.key");
const target = `linux-${process.arch === "arm64" ? "aarch64" : "x86_64"}`;

const display = useDisplay();
let releases;
const work = mkdtempSync(path.join(os.tmpdir(), "korvel-update-"));

// The release server on the test build's port, serving `files`.
async function startReleaseServer(files) {
  mkdirSync(path.dirname(trustedCa), { recursive: true });
  const key = path.join(work, "key.pem");
  execFileSync("openssl", ["req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:prime256v1", "-nodes",
    "-days", "1", "-subj", "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout", key,
    "-out", trustedCa], { stdio: "ignore" });
  const script = path.join(root, "tests", "fixtures", "updater", "release_server.mjs");
  const server = spawn("node", [script, trustedCa, key, files, String(releasePort)], { stdio: ["pipe", "pipe", "inherit"] });
  let out = "";
  server.stdout.setEncoding("utf8").on("data", (d) => (out += d));
  const exited = new Promise((resolve) => server.on("exit", resolve));
  await waitFor(() => out.includes("listening") || server.exitCode !== null, { what: "the release server" });
  assert.ok(out.includes(`listening ${releasePort}`), `the release server could not listen on port ${releasePort}`);
  return { stop: () => (server.stdin.end(), exited) };
}

// A release 0.3.0 whose "korvel" says which version started.
function publishRelease(files) {
  const tree = path.join(work, "tree");
  mkdirSync(tree);
  writeFileSync(path.join(tree, "korvel"), "#!/bin/sh\necho korvel 0.3.0 started\n");
  chmodSync(path.join(tree, "korvel"), 0o755);
  // Enough bytes, sent in pieces, for the page to show the download's progress.
  writeFileSync(path.join(tree, "korvel-data.bin"), randomBytes(768 * 1024));
  const pkg = path.join(files, "package.tar.gz");
  writeFileSync(`${pkg}.route.json`, JSON.stringify({ pieces: 6, pieceDelayMs: 250 }));
  execFileSync("tar", ["-czf", pkg, "-C", tree, "."]);
  execFileSync("minisign", ["-S", "-s", updateKey, "-m", pkg, "-x", path.join(work, "package.minisig"), "-t", "test"], {
    stdio: "ignore",
  });
  const signature = readFileSync(path.join(work, "package.minisig")).toString("base64");
  const url = `https://127.0.0.1:${releasePort}/package.tar.gz`;
  writeFileSync(path.join(files, "latest.json"),
    JSON.stringify({ version: "0.3.0", notes: "test", platforms: { [target]: { url, signature } } }));
}

before(async () => {
  const files = path.join(work, "files");
  mkdirSync(files);
  publishRelease(files);
  releases = await startReleaseServer(files);
});
after(async () => {
  await releases?.stop();
});

// Runs a page script in a freshly installed test shell until the restarted
// version speaks or the page reports a failure; returns the folder and the
// page's reports.
async function updateThroughPage(script) {
  const scriptFile = path.join(work, `page-${Math.random().toString(36).slice(2)}.js`);
  writeFileSync(scriptFile, script);
  const { dir, shell: binary } = installShell({ testBuild: true });
  writeFileSync(path.join(dir, "notes.txt"), "my notes");
  const shell = startShell(binary, {
    ...display.env,
    XDG_DATA_HOME: mkdtempSync(path.join(work, "data-")),
    KORVEL_TEST_PAGE_SCRIPT: scriptFile,
  });
  try {
    const failure = /GET \/api\/__report\/failed-(\S+)/;
    await waitFor(() => /korvel 0\.3\.0 started/.test(shell.out.stdout) || failure.test(shell.out.stdout), {
      what: "the restarted version",
      timeoutMs: 40000,
    });
    const reported = shell.out.stdout.match(failure);
    assert.equal(reported && decodeURIComponent(reported[1]), null);
    assert.deepEqual(await shell.exited, { code: 0, signal: null });
    assert.equal(readFileSync(path.join(dir, "notes.txt"), "utf8"), "my notes");
    assert.ok(readFileSync(path.join(dir, "korvel-server"), "utf8").length > 0);
    const reports = [...shell.out.stdout.matchAll(/GET \/api\/__report\/(\S+)/g)].map((m) => decodeURIComponent(m[1]));
    return { dir, reports };
  } finally {
    await shell.stop();
  }
}

test("the update page finds the newer release, shows the download's progress, installs and restarts into it", async () => {
  const { reports } = await updateThroughPage(reportingPage(`
  var button = function (text) {
    return Array.prototype.find.call(document.querySelectorAll("button"), function (b) { return b.textContent.trim() === text; });
  };
  var waitFor = function (what, test, limitMs) {
    return new Promise(function (done, fail) {
      var started = Date.now();
      var poll = function () {
        var found = test();
        if (found) return done(found);
        if (Date.now() - started > (limitMs || 20000)) return fail(new Error("no " + what));
        setTimeout(poll, 50);
      };
      poll();
    });
  };
  window.addEventListener("load", async function () {
    try {
      await waitFor("start page", function () { return document.querySelector("[data-sidebar]"); });
      history.pushState(null, "", "/manage/updates");
      window.dispatchEvent(new PopStateEvent("popstate"));
      var card = await waitFor("update card", function () { return document.querySelector("[data-update-state]"); });
      if (card.dataset.updateState === "idle") (await waitFor("check button", function () { return button("检查更新"); })).click();
      await waitFor("new release", function () {
        return document.querySelector('[data-update-state="available"]') && document.body.textContent.includes("发现新版本 0.3.0");
      });
      // Each value the progress bar takes is reported as it is shown: the
      // restart follows the download at once.
      var last = null;
      var reported = Promise.resolve();
      new MutationObserver(function () {
        var bar = document.querySelector('[role="progressbar"]');
        var value = bar && bar.getAttribute("aria-valuenow");
        if (value === null || value === last) return;
        last = value;
        reported = reported.then(function () { return report("progress-" + value); });
      }).observe(document.body, { subtree: true, childList: true, attributes: true, attributeFilter: ["aria-valuenow"] });
      button("下载并安装").click();
      await waitFor("a failure", function () { return document.querySelector('[data-update-state="error"]'); }, 60000)
        .then(function (error) { throw new Error(error.textContent); }, function () {});
    } catch (e) {
      await report("failed-" + String(e && e.message || e));
    }
  });
`));
  const values = reports.filter((r) => r.startsWith("progress-")).map((r) => Number(r.slice("progress-".length)));
  assert.ok(values.some((v) => v > 0 && v < 100), `no partial progress among ${values}`);
  assert.deepEqual([...values].sort((a, b) => a - b), values, "progress never goes back");
});

test("after an update from the page, restart runs the installed version and the folder's other files stay", async () => {
  await updateThroughPage(reportingPage(`
  window.addEventListener("load", function () {
    setTimeout(async function () {
      var api = window.__KORVEL__;
      try {
        var update = await api.updater.check({ timeout: 20000 });
        if (!update) throw new Error("no update found");
        await api.updater.downloadAndInstall(update.rid, function () {});
        await api.process.relaunch();
      } catch (e) {
        await report("failed-" + String(e));
      }
    }, 300);
  });
`));
});
