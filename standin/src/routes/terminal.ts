// The terminal socket: one shell (the configured command) on a pseudo-terminal per connection, in the
// conversation's working folder when it exists, else the user's home folder.
// Output goes out as binary frames; the page sends JSON input and resize frames, and
// pause and resume frames when its terminal falls behind and catches up again.
// Neither direction queues without bound: the shell's output is not read while
// the socket holds more than a bound unsent or the page asked for a pause, and
// the socket is not read while the shell has not taken the input before.

import { statSync } from "node:fs";
import { homedir } from "node:os";
import { WebSocketServer, type RawData, type WebSocket } from "ws";
import type { UpgradeHandler } from "../http/upgrade";
import type { Router } from "../http/router";
import { isRecord } from "../http/json";
import { startShell } from "./terminal-shell";

const MAX_CELLS = 1000;
/** The largest frame the page may send; its input comes in smaller pieces. */
export const MAX_FRAME_BYTES = 1 << 20;
/** Output waiting in the socket above which the shell's output is no longer read, and below which it is again. */
const OUTPUT_HIGH = 1 << 20;
const OUTPUT_LOW = 256 << 10;

/** The working folder a conversation names, or "" when it names none. */
export type WorkDirOf = (threadId: string) => string;

function isFolder(path: string): boolean {
  try {
    return statSync(path).isDirectory();
  } catch {
    return false;
  }
}

export function terminalFolder(threadId: string | null, workDirOf: WorkDirOf): string {
  const folder = threadId ? workDirOf(threadId) : "";
  return folder !== "" && isFolder(folder) ? folder : homedir();
}

const cells = (value: unknown, least: number): number | null =>
  typeof value === "number" && Number.isInteger(value) && value >= least ? Math.min(value, MAX_CELLS) : null;

/** What the page's frames ask of the connection. */
interface FrameTarget {
  input(data: string): void;
  resize(cols: number, rows: number): void;
  pause(paused: boolean): void;
}

function applyFrame(target: FrameTarget, data: RawData, isBinary: boolean): void {
  if (isBinary) return;
  let frame: unknown;
  try {
    frame = JSON.parse(data.toString());
  } catch {
    return;
  }
  if (!isRecord(frame)) return;
  if (frame.type === "input" && typeof frame.data === "string") target.input(frame.data);
  if (frame.type === "pause" || frame.type === "resume") target.pause(frame.type === "pause");
  if (frame.type === "resize") {
    const cols = cells(frame.cols, 2);
    const rows = cells(frame.rows, 1);
    if (cols !== null && rows !== null) target.resize(cols, rows);
  }
}

function serve(socket: WebSocket, command: readonly string[], folder: string): void {
  let pageAsksPause = false;
  let inputWaits = false;
  let outputHeld = false;
  // While the socket is not read for input, a resume from the page could not be heard:
  // its pause then gives way, and only what the socket holds unsent stops the output.
  const updateOutput = () => {
    const hold = (pageAsksPause && !inputWaits) || socket.bufferedAmount > (outputHeld ? OUTPUT_LOW : OUTPUT_HIGH);
    if (hold === outputHeld) return;
    outputHeld = hold;
    shell.holdOutput(hold);
  };
  const shell = startShell(command, folder, {
    output: (chunk) => {
      socket.send(chunk, { binary: true }, updateOutput);
      updateOutput();
    },
    failed: (message) => socket.send(JSON.stringify({ type: "error", message })),
    ended: () => socket.close(),
    inputDrained: () => {
      if (!inputWaits) return;
      inputWaits = false;
      socket.resume();
      updateOutput();
    },
  });
  const target: FrameTarget = {
    input: (data) => {
      if (shell.write(data) || inputWaits) return;
      inputWaits = true;
      socket.pause();
      updateOutput();
    },
    resize: (cols, rows) => shell.resize(cols, rows),
    pause: (paused) => {
      pageAsksPause = paused;
      updateOutput();
    },
  };
  socket.on("message", (data, isBinary) => applyFrame(target, data, isBinary));
  socket.on("close", () => shell.close());
  socket.on("error", () => shell.close());
}

/** The terminal socket, starting `command` (a program, then its arguments) per connection. */
export function addTerminalRoutes(sockets: Router<UpgradeHandler>, command: readonly string[], workDirOf: WorkDirOf): void {
  const server = new WebSocketServer({ noServer: true, maxPayload: MAX_FRAME_BYTES });
  sockets.add("GET", "/api/terminal/ws", ({ req, socket, head, url }) => {
    const folder = terminalFolder(url.searchParams.get("thread_id"), workDirOf);
    server.handleUpgrade(req, socket, head, (client) => serve(client, command, folder));
  });
}
