import assert from "node:assert/strict";
import { mkdtempSync, realpathSync } from "node:fs";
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
  readonly texts: string[] = [];
  readonly binaryFrames: boolean[] = [];
  readonly closed: Promise<void>;
  private readonly socket: WebSocket;

  private constructor(socket: WebSocket) {
    this.socket = socket;
    socket.on("message", (data, isBinary) => {
      this.binaryFrames.push(isBinary);
      if (isBinary) this.output += data.toString();
      else this.texts.push(data.toString());
    });
    this.closed = new Promise((done) => socket.once("close", () => done()));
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
