// One start of the shell's test build for a bench case: its page script, what the page
// reports, keys typed into the window, and the memory of its web process.
import { execFileSync } from "node:child_process";
import { mkdtempSync } from "node:fs";
import os from "node:os";
import path from "node:path";

import { reportingPage, standinPort, startWithPageScript } from "../../tests/integration/lib/page.mjs";
import { waitFor, windowsNamed } from "../../tests/integration/lib/x11.mjs";
import { tree } from "../lib/processes.mjs";
import { pageKit } from "./page-kit.mjs";

const RAISE_EVERY_MS = 5_000;

/** Starts the shell with `body` (run after the page kit) as its main page's script. */
export async function openSession(display, body) {
  const env = { ...display.env, XDG_DATA_HOME: mkdtempSync(path.join(os.tmpdir(), "korvel-shell-bench-")), KORVEL_STANDIN_CONTROL: "1" };
  const shell = startWithPageScript(reportingPage(`${pageKit}\n${body}`), env);

  /** Everything the page reported that starts with `prefix`, with the prefix taken off, in order. */
  const reports = (prefix) =>
    [...shell.out.stdout.matchAll(/\[sidecar\] GET \/api\/__report\/(\S*) /g)]
      .map((match) => decodeURIComponent(match[1]))
      .filter((what) => what.startsWith(prefix))
      .map((what) => what.slice(prefix.length));

  // The main window is raised while the page works: a page the web view counts as hidden draws no frames.
  const raise = () => {
    const [main] = windowsNamed(display.env, "Korvel").filter((window) => window.mapped && window.width > 600);
    try {
      if (main) execFileSync("xdotool", ["windowactivate", "--sync", String(main.id)], { env: display.env, stdio: "ignore" });
    } catch {
      // The window went meanwhile (the splash handing over to the main window): raised next time.
    }
  };

  let lastRaise = 0;
  /** Waits for the page's report `what` (or any "no-…" report, which fails the run). */
  const reported = (what, timeoutMs = 600_000) =>
    waitFor(
      () => {
        if (Date.now() - lastRaise > RAISE_EVERY_MS) (lastRaise = Date.now()), raise();
        if (reports("no-").length > 0) throw new Error(`the page reported no-${reports("no-")[0]}`);
        return reports(what).length > 0;
      },
      { what: `the page's report "${what}"`, timeoutMs, intervalMs: 20 },
    );

  return {
    env: display.env,
    reports,
    reported,
    raise,
    /** The figures the page reported with figure(name, value). */
    figures() {
      return Object.fromEntries(reports("fig-").map((entry) => entry.split("=")).map(([name, value]) => [name, Number(value)]));
    },
    /** The stand-in's address, for a client of the node side. */
    async standinUrl() {
      return `http://127.0.0.1:${await standinPort(shell)}`;
    },
    /** Presses each key (an xdotool key name) and waits for the page's key-MS report of it; the times. */
    async pressKeys(names) {
      const times = [];
      for (const name of names) {
        const before = reports("key-").length;
        execFileSync("xdotool", ["key", name], { env: display.env });
        await waitFor(() => reports("key-").length > before, { what: `the key ${name}`, timeoutMs: 120_000, intervalMs: 5 });
        times.push(Number(reports("key-")[before]));
      }
      return times;
    },
    /** Presses one key (an xdotool key name) in the focused element. */
    press(name) {
      execFileSync("xdotool", ["key", name], { env: display.env });
    },
    /** Types `text` into the focused element, as a user would. */
    type(text) {
      execFileSync("xdotool", ["type", "--delay", "20", text], { env: display.env });
    },
    /** The PSS of the shell's web processes (the main window's, once the splash has gone), in MiB. */
    webProcessMiB() {
      const webProcesses = tree(shell.child.pid).filter((member) => member.name.startsWith("WebKitWebProces"));
      return webProcesses.reduce((sum, member) => sum + member.pssKiB, 0) / 1024;
    },
    output: () => `${shell.out.stdout.slice(-3000)}\n${shell.out.stderr.slice(-3000)}`,
    close: () => shell.stop(),
  };
}
