// The terminal socket: one shell (the configured command) on a pseudo-terminal per connection, in the
// conversation's working folder when it exists, else the user's home folder.
// Output goes out as binary frames; the page sends JSON input and resize frames.

import { statSync } from "node:fs";
import { homedir } from "node:os";
import { WebSocketServer, type RawData, type WebSocket } from "ws";
import type { UpgradeHandler } from "../http/upgrade";
import type { Router } from "../http/router";
import { isRecord } from "../http/json";
import { startShell, type TerminalShell } from "./terminal-shell";

const MAX_CELLS = 1000;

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

function applyFrame(shell: TerminalShell, data: RawData, isBinary: boolean): void {
  if (isBinary) return;
  let frame: unknown;
  try {
    frame = JSON.parse(data.toString());
  } catch {
    return;
  }
  if (!isRecord(frame)) return;
  if (frame.type === "input" && typeof frame.data === "string") shell.write(frame.data);
  if (frame.type === "resize") {
    const cols = cells(frame.cols, 2);
    const rows = cells(frame.rows, 1);
    if (cols !== null && rows !== null) shell.resize(cols, rows);
  }
}

function serve(socket: WebSocket, command: readonly string[], folder: string): void {
  const shell = startShell(command, folder, {
    output: (chunk) => socket.send(chunk, { binary: true }),
    failed: (message) => socket.send(JSON.stringify({ type: "error", message })),
    ended: () => socket.close(),
  });
  socket.on("message", (data, isBinary) => applyFrame(shell, data, isBinary));
  socket.on("close", () => shell.close());
  socket.on("error", () => shell.close());
}

/** The terminal socket, starting `command` (a program, then its arguments) per connection. */
export function addTerminalRoutes(sockets: Router<UpgradeHandler>, command: readonly string[], workDirOf: WorkDirOf): void {
  const server = new WebSocketServer({ noServer: true });
  sockets.add("GET", "/api/terminal/ws", ({ req, socket, head, url }) => {
    const folder = terminalFolder(url.searchParams.get("thread_id"), workDirOf);
    server.handleUpgrade(req, socket, head, (client) => serve(client, command, folder));
  });
}
