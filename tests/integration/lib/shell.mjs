// Starting the real shell binary beside a server of the test's choosing, and
// collecting what it writes.
import { spawn } from "node:child_process";
import { copyFileSync, mkdtempSync, writeFileSync, chmodSync, readFileSync } from "node:fs";
import os from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../../..");
export const buildDir = process.env.KORVEL_BUILD_DIR ?? path.join(root, "build");
export const standinScript = path.join(root, "standin", "dist", "korvel-server.js");

// A folder holding a copy of the shell and, beside it, `korvel-server` running
// `serverScript` (a shell script body), or the stand-in when it is "standin".
export function installShell({ serverScript = "standin", testBuild = false } = {}) {
  const dir = mkdtempSync(path.join(os.tmpdir(), "korvel-shell-"));
  const shell = path.join(dir, "korvel");
  copyFileSync(path.join(buildDir, "src", testBuild ? "korvel-testhooks" : "korvel"), shell);
  chmodSync(shell, 0o755);
  const body = serverScript === "standin" ? `exec node "${standinScript}"\n` : serverScript;
  const server = path.join(dir, "korvel-server");
  writeFileSync(server, `#!/bin/sh\n${body}`);
  chmodSync(server, 0o755);
  return { dir, shell };
}

// The terminal's shell when the stand-in runs beside the shell: bash without the user's start-up files.
export const TEST_TERMINAL_SHELL = "bash --norc --noprofile";

// The shell hands its environment on to the server beside it.
export function startShell(binary, env = {}) {
  const child = spawn(binary, [], {
    env: { ...process.env, KORVEL_TERMINAL_SHELL: TEST_TERMINAL_SHELL, ...env },
    stdio: ["ignore", "pipe", "pipe"],
  });
  const out = { stdout: "", stderr: "" };
  child.stdout.setEncoding("utf8").on("data", (d) => (out.stdout += d));
  child.stderr.setEncoding("utf8").on("data", (d) => (out.stderr += d));
  const exited = new Promise((resolve) => child.on("exit", (code, signal) => resolve({ code, signal })));
  return {
    child,
    out,
    exited,
    async stop() {
      if (child.exitCode === null && child.signalCode === null) child.kill("SIGKILL");
      return exited;
    },
  };
}

// Whether a process with this id is still running (and not a zombie).
export function alive(pid) {
  try {
    process.kill(pid, 0);
  } catch {
    return false;
  }
  try {
    const stat = readFileSync(`/proc/${pid}/stat`, "utf8");
    return !/\) Z /.test(stat);
  } catch {
    return false;
  }
}
