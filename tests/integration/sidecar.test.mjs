// The server beside the shell: its output relayed, the switch from the splash
// window to the main window, and its end when the shell ends.
import { test } from "node:test";
import assert from "node:assert/strict";
import { mkdtempSync, readFileSync } from "node:fs";
import { execFileSync } from "node:child_process";
import os from "node:os";
import path from "node:path";

import { installShell, startShell, alive } from "./lib/shell.mjs";
import { useDisplay } from "./lib/suite.mjs";
import { windowsNamed, waitFor } from "./lib/x11.mjs";

const display = useDisplay({ clearBetweenTests: true });
const dataHome = mkdtempSync(path.join(os.tmpdir(), "korvel-data-"));

const env = () => ({ ...display.env, XDG_DATA_HOME: dataHome });
const mainShown = () => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 1280);
const splashShown = () => windowsNamed(display.env, "Korvel").find((w) => w.mapped && w.width === 280);

// The stand-in's process id, from the pid file the test's launcher writes.
function serverPid(dir) {
  return Number(readFileSync(path.join(dir, "server.pid"), "utf8"));
}

test("with the stand-in, READY switches to the main window and the output is relayed", async () => {
  const { shell: binary } = installShell();
  const shell = startShell(binary, env());
  try {
    await waitFor(mainShown, { what: "the main window", timeoutMs: 15000 });
    await waitFor(() => !splashShown(), { what: "the splash window to close" });
    // The relayed lines may still be on their way through the pipe.
    await waitFor(() => /^\[sidecar\] READY\n\n/m.test(shell.out.stdout), { what: "the relayed READY line" });
    assert.equal(windowsNamed(display.env, "Korvel").filter((w) => w.mapped).length, 1);
  } finally {
    await shell.stop();
  }
});

test("a server that exits with code 3 during the splash ends the splash", async () => {
  const { shell: binary } = installShell({ serverScript: "echo starting; echo oops >&2; exit 3\n" });
  const shell = startShell(binary, env());
  try {
    await waitFor(mainShown, { what: "the main window" });
    await waitFor(() => /^\[sidecar\] terminated: /m.test(shell.out.stderr), { what: "the termination line" });
    assert.match(shell.out.stderr, /^\[sidecar\] terminated: code 3, signal none$/m);
    assert.match(shell.out.stderr, /^\[sidecar:err\] oops\n\n/m);
    await waitFor(() => /^\[sidecar\] starting\n\n/m.test(shell.out.stdout), { what: "the relayed output" });
  } finally {
    await shell.stop();
  }
});

test("a server that never says READY: the main window comes at 20 s", async () => {
  const { shell: binary } = installShell({ serverScript: "exec sleep 60\n" });
  const started = Date.now();
  const shell = startShell(binary, env());
  try {
    await waitFor(splashShown, { what: "the splash window" });
    await waitFor(mainShown, { what: "the main window", timeoutMs: 30000, intervalMs: 250 });
    const waited = Date.now() - started;
    assert.ok(waited >= 19500, `shown after ${waited} ms`);
    assert.equal(splashShown(), undefined);
  } finally {
    await shell.stop();
  }
});

test("closing the main window ends the shell and kills the server", async () => {
  const { dir, shell: binary } = installShell({ serverScript: 'echo $$ > "$(dirname "$0")/server.pid"; echo READY; exec sleep 60\n' });
  const shell = startShell(binary, env());
  const main = await waitFor(mainShown, { what: "the main window" });
  const pid = serverPid(dir);
  assert.ok(alive(pid));
  execFileSync("wmctrl", ["-i", "-c", main.id], { env: display.env });
  const { code } = await shell.exited;
  assert.equal(code, 0);
  await waitFor(() => !alive(pid), { what: "the server to end", timeoutMs: 3000 });
});

test("the server starts with default signal actions, none blocked, and no descriptor of the shell", async () => {
  const { shell: binary } = installShell({
    serverScript:
      "ls -l /proc/$$/fd | sed -n 's/.* \\([0-9]*\\) -> /fd \\1 /p'\n" +
      "while read -r name value; do case $name in SigIgn:|SigBlk:) echo \"$name $value\";; esac; done < /proc/$$/status\n" +
      "echo READY; exec sleep 60\n",
  });
  const shell = startShell(binary, env());
  try {
    await waitFor(() => /^\[sidecar\] READY$/m.test(shell.out.stdout), { what: "the relayed READY line" });
    const relayed = (name) => shell.out.stdout.match(new RegExp(`^\\[sidecar\\] ${name}: ([0-9a-f]+)$`, "m"))[1];
    // The C library's posix_spawn keeps its own two signals (32 and 33) ignored; 1 to 31 are the standard ones.
    assert.equal(Number(BigInt(`0x${relayed("SigIgn")}`) & 0x7fffffffn), 0);
    assert.equal(BigInt(`0x${relayed("SigBlk")}`), 0n);
    const listed = [...shell.out.stdout.matchAll(/^\[sidecar\] fd (\d+) (.*)$/gm)];
    assert.ok(listed.some((m) => m[1] === "1"), "the server listed its descriptors");
    const descriptors = listed
      .filter((m) => Number(m[1]) > 2 && !m[2].endsWith("/korvel-server"))  // the script itself is open
      .map((m) => m[0]);
    assert.deepEqual(descriptors, []);
  } finally {
    await shell.stop();
  }
});

for (const [signal, number] of [["SIGTERM", 15], ["SIGINT", 2], ["SIGHUP", 1]]) {
  test(`${signal} ends the shell as a quit does, and with it a server that ignores the parent id`, async () => {
    const { dir, shell: binary } = installShell({ serverScript: 'echo $$ > "$(dirname "$0")/server.pid"; echo READY; exec sleep 60\n' });
    const shell = startShell(binary, env());
    try {
      await waitFor(mainShown, { what: "the main window" });
      const pid = serverPid(dir);
      shell.child.kill(signal);
      const ended = await Promise.race([shell.exited, new Promise((r) => setTimeout(() => r("still running"), 5000))]);
      assert.deepEqual(ended, { code: 128 + number, signal: null });
      await waitFor(() => !alive(pid), { what: "the server to end", timeoutMs: 3000 });
    } finally {
      await shell.stop();
    }
  });
}

test("when the shell is killed, the stand-in notices and exits by itself", async () => {
  const { dir, shell: binary } = installShell({
    serverScript: `echo $$ > "$(dirname "$0")/server.pid"\nexec node "${path.resolve("standin/dist/korvel-server.js")}"\n`,
  });
  const shell = startShell(binary, env());
  await waitFor(mainShown, { what: "the main window" });
  const pid = serverPid(dir);
  shell.child.kill("SIGKILL");
  await shell.exited;
  await waitFor(() => !alive(pid), { what: "the stand-in to exit", timeoutMs: 5000 });
});

test("a closed standard output does not stop the relay or the switch", async () => {
  const { shell: binary } = installShell({ serverScript: "echo one; echo two; echo READY; exec sleep 60\n" });
  const shell = startShell(binary, env());
  shell.child.stdout.destroy();  // the parent stops reading: writes now fail
  try {
    await waitFor(mainShown, { what: "the main window" });
    assert.equal(shell.child.exitCode, null);
  } finally {
    await shell.stop();
  }
});
