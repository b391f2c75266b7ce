// A private X display (Xvfb) with the openbox window manager, for tests that
// need real windows.
import { spawn, execFileSync } from "node:child_process";
import { existsSync } from "node:fs";
import { setTimeout as sleep } from "node:timers/promises";

function freeDisplay() {
  for (let n = 90; n < 200; n++) {
    if (!existsSync(`/tmp/.X11-unix/X${n}`) && !existsSync(`/tmp/.X${n}-lock`)) return `:${n}`;
  }
  throw new Error("no free X display number");
}

export async function startDisplay() {
  const display = freeDisplay();
  const xvfb = spawn("Xvfb", [display, "-screen", "0", "1600x1000x24", "-nolisten", "tcp"], {
    stdio: "ignore",
  });
  const env = { ...process.env, DISPLAY: display };
  for (let i = 0; ; i++) {
    try {
      execFileSync("xdpyinfo", [], { env, stdio: "ignore" });
      break;
    } catch {
      if (i > 100) throw new Error(`Xvfb ${display} did not start`);
      await sleep(50);
    }
  }
  const wm = spawn("openbox", ["--sm-disable"], { env, stdio: "ignore" });
  // openbox is ready once it owns the window-manager selection.
  for (let i = 0; i < 100; i++) {
    try {
      const out = execFileSync("xprop", ["-root", "_NET_SUPPORTING_WM_CHECK"], { env, encoding: "utf8" });
      if (/window id/.test(out)) break;
    } catch {}
    await sleep(50);
  }
  return {
    display,
    env,
    async stop() {
      wm.kill("SIGTERM");
      xvfb.kill("SIGTERM");
      await sleep(100);
    },
  };
}
