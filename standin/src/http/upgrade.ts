import { STATUS_CODES, type IncomingMessage } from "node:http";
import type { Duplex } from "node:stream";
import { refusalOf } from "./caller";
import type { CorsPolicy } from "./cors";
import type { Params, Router } from "./router";

export interface UpgradeContext {
  req: IncomingMessage;
  socket: Duplex;
  head: Buffer;
  url: URL;
  params: Params;
}

export type UpgradeHandler = (ctx: UpgradeContext) => void;

export type UpgradeListener = (req: IncomingMessage, socket: Duplex, head: Buffer) => void;

/** Writes a plain HTTP error answer with the usual JSON detail on a socket that was not upgraded, then closes it. */
function refuse(socket: Duplex, status: number, detail: string): void {
  const body = JSON.stringify({ detail });
  socket.end(
    `HTTP/1.1 ${status} ${STATUS_CODES[status] ?? "Error"}\r\n` +
      "Content-Type: application/json\r\n" +
      `Content-Length: ${Buffer.byteLength(body)}\r\n` +
      "Connection: close\r\n\r\n" +
      body,
  );
}

/**
 * WebSocket upgrades: CORS does not cover them, so Host and Origin are checked here as for every
 * other request before a socket route (registered as GET) takes the connection.
 */
export function createUpgradeListener(cors: CorsPolicy, routes: Router<UpgradeHandler>): UpgradeListener {
  return (req, socket, head) => {
    socket.on("error", () => socket.destroy());
    const refusal = refusalOf(req, cors);
    if (refusal) return refuse(socket, refusal.status, refusal.detail);
    const url = new URL(req.url ?? "/", "http://localhost");
    const found = routes.lookup(req.method ?? "GET", url.pathname);
    if (found.kind !== "found") return refuse(socket, 404, STATUS_CODES[404] ?? "Not Found");
    found.handler({ req, socket, head, url, params: found.params });
  };
}
