// Reading windows of an X display: ids by title, geometry, map state, hints.
import { execFileSync } from "node:child_process";
import { setTimeout as sleep } from "node:timers/promises";

function run(env, cmd, args) {
  try {
    return execFileSync(cmd, args, { env, encoding: "utf8", stdio: ["ignore", "pipe", "ignore"] });
  } catch (e) {
    return e.stdout ?? "";
  }
}

// Client windows whose title is exactly `title`, mapped or not.
export function windowsNamed(env, title) {
  const ids = run(env, "xdotool", ["search", "--name", `^${title}$`]).split("\n").filter(Boolean);
  return ids.map((id) => describe(env, id)).filter((w) => w.title === title);
}

export function describe(env, id) {
  const info = run(env, "xwininfo", ["-id", id]);
  const num = (label) => Number((info.match(new RegExp(`${label}:\\s+(-?\\d+)`)) || [])[1]);
  const props = run(env, "xprop", ["-id", id]);
  const motif = props.match(/_MOTIF_WM_HINTS\(_MOTIF_WM_HINTS\) = ([^\n]+)/);
  const motifFields = motif ? motif[1].split(",").map((s) => parseInt(s.trim(), 16)) : null;
  return {
    id,
    title: (info.match(/xwininfo: Window id: \S+ "(.*)"/) || [])[1],
    x: num("Absolute upper-left X"),
    y: num("Absolute upper-left Y"),
    width: num("Width"),
    height: num("Height"),
    mapped: /Map State: IsViewable/.test(info),
    // Motif hints: flags, functions, decorations, ... (decorations valid when flags & 2)
    decorated: motifFields ? !(motifFields[0] & 2) || motifFields[2] !== 0 : true,
    states: (props.match(/_NET_WM_STATE\(ATOM\) = ([^\n]+)/) || [, ""])[1],
    types: (props.match(/_NET_WM_WINDOW_TYPE\(ATOM\) = ([^\n]+)/) || [, ""])[1],
  };
}

// The default bound holds on a busy machine, where a first start of a web process can take
// tens of seconds; a check that is met returns at once.
export async function waitFor(check, { timeoutMs = 45000, intervalMs = 100, what = "condition" } = {}) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
    await sleep(intervalMs);
  }
}

export function screenshot(env, file, windowId = "root") {
  execFileSync("import", ["-window", windowId, file], { env, stdio: "ignore" });
}

// Waits until no window with this title is left (a killed shell's windows
// linger for a moment), so the next test starts on a clear screen.
export function windowsGone(env, title = "Korvel") {
  return waitFor(() => windowsNamed(env, title).length === 0, { what: `the ${title} windows to go`, timeoutMs: 5000 });
}
