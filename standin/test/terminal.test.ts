import assert from "node:assert/strict";
import { mkdtempSync, readFileSync, realpathSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { after, before, describe, test } from "node:test";
import { setTimeout as sleep } from "node:timers/promises";
import { WebSocket } from "ws";
import { callJson, startServer, type RunningServer } from "./server-process";

// Starting a shell on a busy machine takes seconds; a test waiting longer than this is stuck.
const STUCK = { timeout: 60_000 };
const home = realpathSync(mkdtempSync(join(tmpdir(), "korvel-home-")));

/** A terminal connection that gathers the output and the text frames it gets. */
class TerminalClient {
  output = "";
  /** How much of the latest output `output` keeps: a flood's would be searched again and again. */
  keptOutput = Infinity;
  readonly texts: string[] = [];
  readonly binaryFrames: boolean[] = [];
  /** Resolves with the close code. */
  readonly closed: Promise<number>;
  private readonly socket: WebSocket;

  private constructor(socket: WebSocket) {
    this.socket = socket;
    socket.on("message", (data, isBinary) => {
      this.binaryFrames.push(isBinary);
      if (isBinary) this.output = (this.output + data.toString()).slice(-this.keptOutput);
      else this.texts.push(data.toString());
    });
    this.closed = new Promise((done) => socket.once("close", (code) => done(code)));
  }

  static open(port: number, query = ""): Promise<TerminalClient> {
    const socket = new WebSocket(`ws://127.0.0.1:${port}/api/terminal/ws${query}`, { origin: "korvel://localhost" });
    const client = new TerminalClient(socket);
    return new Promise((done, reject) => {
      socket.once("open", () => done(client));
      socket.once("error", reject);
    });
  }

  send(frame: unknown): void {
    this.socket.send(JSON.stringify(frame));
  }

  /** Bytes sent but not yet taken by the network. */
  get unsent(): number {
    return this.socket.bufferedAmount;
  }

  /** Stops reading from the socket, as a page that takes nothing; `resume` reads again. */
  pause(): void {
    this.socket.pause();
  }

  resume(): void {
    this.socket.resume();
  }


  type(line: string): void {
    this.send({ type: "input", data: `${line}\r` });
  }

  /** Resolves with the first match of the pattern in the output so far or to come; fails once the socket closes without it. */
  waitFor(pattern: RegExp): Promise<RegExpMatchArray> {
    return new Promise((found, fail) => {
      const stop = () => {
        this.socket.off("message", check);
        this.socket.off("close", closed);
      };
      const check = () => {
        const match = this.output.match(pattern);
        if (match) {
          stop();
          found(match);
        }
      };
      const closed = () => {
        stop();
        fail(new Error(`the socket closed with no ${pattern} in the output: ${JSON.stringify(this.output)}`));
      };
      this.socket.on("message", check);
      this.socket.on("close", closed);
      check();
    });
  }

  close(): void {
    this.socket.close();
  }
}

function isAlive(pid: number): boolean {
  try {
    process.kill(pid, 0);
    return true;
  } catch {
    return false;
  }
}

describe("a working shell", () => {
  let server: RunningServer;
  before(async () => (server = await startServer({ HOME: home, KORVEL_STANDIN_CONTROL: "1" })));
  after(() => server.stop());

  test("output comes as binary frames, and a resize reaches the pseudo-terminal", STUCK, async () => {
    const terminal = await TerminalClient.open(server.port);
    terminal.send({ type: "resize", cols: 100, rows: 30 });
    terminal.type("stty size");
    await terminal.waitFor(/\b30 100\r\n/);
    terminal.send({ type: "resize", cols: 0, rows: 30 });
    terminal.send({ type: "unknown" });
    terminal.type("echo hi-$((40 + 2))");
    await terminal.waitFor(/hi-42/);
    terminal.type("stty size");
    await terminal.waitFor(/30 100[\s\S]*30 100/);
    assert.deepEqual([...new Set(terminal.binaryFrames)], [true]);
    terminal.close();
  });

  const folders: Array<[string, () => Promise<string>, string]> = [
    ["an existing working folder", async () => realpathSync(mkdtempSync(join(tmpdir(), "korvel-work-"))), "itself"],
    ["a missing working folder", async () => join(tmpdir(), "korvel-missing-folder"), "home"],
  ];
  for (const [name, makeFolder, expected] of folders) {
    test(`a conversation with ${name} starts the shell in ${expected}`, STUCK, async () => {
      const folder = await makeFolder();
      const thread = await callJson(server.port, "POST", "/api/threads", { title: "终端", bound_skill: "", work_dir: folder, parent_id: null });
      const terminal = await TerminalClient.open(server.port, `?thread_id=${encodeURIComponent(thread.body.id)}`);
      terminal.type("echo \"cwd=$(pwd)\"");
      const [, cwd] = await terminal.waitFor(/cwd=(\/[^\r\n]*)/);
      assert.equal(cwd, expected === "home" ? home : folder);
      terminal.close();
    });
  }

  test("the working folder set for a conversation later is used too", STUCK, async () => {
    const folder = realpathSync(mkdtempSync(join(tmpdir(), "korvel-set-")));
    assert.equal((await callJson(server.port, "PUT", "/api/threads/t-x/workdir", { path: folder })).status, 200);
    const terminal = await TerminalClient.open(server.port, "?thread_id=t-x");
    terminal.type("echo \"cwd=$(pwd)\"");
    assert.equal((await terminal.waitFor(/cwd=(\/[^\r\n]*)/))[1], folder);
    terminal.close();
  });

  test("closing the socket ends its shell", STUCK, async () => {
    const terminal = await TerminalClient.open(server.port);
    terminal.type("echo \"pid=$$\"");
    const pid = Number((await terminal.waitFor(/pid=(\d+)/))[1]);
    assert.ok(isAlive(pid));
    terminal.close();
    while (isAlive(pid)) await sleep(20);
  });

  test("a shell that exits closes the socket", STUCK, async () => {
    const terminal = await TerminalClient.open(server.port);
    terminal.type("exit");
    await terminal.closed;
  });
});

test("the user's shell, when it cannot start, is reported in one error frame, then the socket closes", STUCK, async () => {
  const server = await startServer({ HOME: home, SHELL: "/nonexistent/shell", KORVEL_TERMINAL_SHELL: "" });
  try {
    const terminal = await TerminalClient.open(server.port);
    await terminal.closed;
    assert.equal(terminal.texts.length, 1);
    const frame = JSON.parse(terminal.texts[0] ?? "") as { type: string; message: string };
    assert.equal(frame.type, "error");
    assert.match(frame.message, /\/nonexistent\/shell/);
  } finally {
    await server.stop();
  }
});

test("KORVEL_TERMINAL_SHELL names the program and its arguments in place of the user's shell", STUCK, async () => {
  const server = await startServer({ HOME: home, SHELL: "/nonexistent/shell", KORVEL_TERMINAL_SHELL: "/bin/echo set-by the-test" });
  try {
    const terminal = await TerminalClient.open(server.port);
    await terminal.waitFor(/set-by the-test\r\n/);
    await terminal.closed;
    assert.deepEqual(terminal.texts, []);
  } finally {
    await server.stop();
  }
});

// What one connection may cost the server (its own process and the terminal relay beside it),
// above what it held before, however much the shell prints or the page sends.
const GROWTH_BOUND = 64 << 20;
// A flow counts as stopped once neither its progress nor the memory has moved over this many samples.
const STILL_SAMPLES = 10;
const STILL_MEMORY = 1 << 20;
const SAMPLE_GAP_MS = 100;

const procText = (pid: number, file: string) => {
  try {
    return readFileSync(`/proc/${pid}/${file}`, "utf8");
  } catch {
    return "";
  }
};

const rssOf = (pid: number) => Number(/VmRSS:\s+(\d+)/.exec(procText(pid, "status"))?.[1] ?? 0) * 1024;
const childrenOf = (pid: number) => procText(pid, `task/${pid}/children`).split(" ").filter(Boolean).map(Number);
const descendantsOf = (pid: number): number[] => childrenOf(pid).flatMap((child) => [child, ...descendantsOf(child)]);
const commandOf = (pid: number) => procText(pid, "comm").trim();

/** The resident memory of the server and its terminal relays (not the shells they run). */
function serverMemory(pid: number): number {
  return childrenOf(pid)
    .filter((child) => commandOf(child).startsWith("python"))
    .reduce((sum, child) => sum + rssOf(child), rssOf(pid));
}

/**
 * The most the server's memory rose above what it held at the start, sampled until both the
 * memory and `progress` have stood still for a while (the flow waits, or has gone all the way),
 * `progress` answers null (the program wrote all it had to), or the growth passed the bound.
 */
async function peakGrowth(pid: number, progress: () => number | string | null): Promise<number> {
  const base = serverMemory(pid);
  let peak = 0;
  let grown = 0;
  let last = progress();
  for (let still = 0; still < STILL_SAMPLES && last !== null && peak < GROWTH_BOUND; ) {
    await sleep(SAMPLE_GAP_MS);
    const now = progress();
    const growth = serverMemory(pid) - base;
    still = now === last && Math.abs(growth - grown) < STILL_MEMORY ? still + 1 : 0;
    [last, grown, peak] = [now, growth, Math.max(peak, growth)];
  }
  return peak;
}

/** A program's written bytes while it sleeps (blocked), null once it wrote `enough`; anything else while it runs. */
function writerProgress(pid: number, enough: number): () => number | string | null {
  let runs = 0;
  return () => {
    const written = Number(/wchar:\s+(\d+)/.exec(procText(pid, "io"))?.[1] ?? 0);
    if (written >= enough) return null;
    return /^\S+ \(.*\) S /.test(procText(pid, "stat")) ? written : `running ${(runs += 1)}`;
  };
}

const MiB = (bytes: number) => `${(bytes / (1 << 20)).toFixed(1)} MiB`;

describe("a connection's memory stays bounded", () => {
  let server: RunningServer;
  before(async () => (server = await startServer({ HOME: home })));
  after(() => server.stop());

  test("while the shell prints without end and the page reads nothing, then the output goes on", STUCK, async () => {
    const terminal = await TerminalClient.open(server.port);
    terminal.keptOutput = 64 << 10;
    terminal.type("yes");
    await terminal.waitFor(/(y\r\n){100}/);
    const pid = server.process.pid!;
    const yes = descendantsOf(pid).find((child) => commandOf(child) === "yes");
    assert.ok(yes, "yes runs");
    terminal.pause();
    const growth = await peakGrowth(pid, writerProgress(yes, 256 << 20));
    assert.ok(growth < GROWTH_BOUND, `the server grew by ${MiB(growth)}`);
    terminal.resume();
    terminal.send({ type: "input", data: "\x03" });
    terminal.type("echo after-$((6 * 7))");
    await terminal.waitFor(/after-42/);
    terminal.close();
  });

  // 64 MiB of lines for a program that reads none of it, sent by a page that does not wait.
  const LINE = `${"x".repeat(1023)}\n`;
  const pastes: Array<[string, number, number | null]> = [
    ["in pieces of 256 KiB", 256, null],
    ["in one frame, which is refused as too big", 65536, 1009],
  ];
  for (const [name, piecesKiB, closeCode] of pastes) {
    test(`while a 64 MiB paste waits for a program that reads nothing, sent ${name}`, STUCK, async () => {
      const terminal = await TerminalClient.open(server.port);
      terminal.type("sleep 600");
      const pid = server.process.pid!;
      const piece = LINE.repeat(piecesKiB);
      for (let sent = 0; sent < 65536; sent += piecesKiB) terminal.send({ type: "input", data: piece });
      let closedWith: number | null = null;
      void terminal.closed.then((code) => (closedWith = code));
      const growth = await peakGrowth(pid, () => closedWith ?? terminal.unsent);
      assert.ok(growth < GROWTH_BOUND, `the server grew by ${MiB(growth)}`);
      assert.equal(closedWith, closeCode);
      terminal.close();
    });
  }
});
