import { STATUS_CODES, type IncomingMessage, type ServerResponse } from "node:http";
import { fail, ok, type Result } from "../result";

export function sendJson(res: ServerResponse, status: number, body: unknown): void {
  const text = JSON.stringify(body);
  res.writeHead(status, {
    "Content-Type": "application/json",
    "Content-Length": Buffer.byteLength(text),
  });
  res.end(text);
}

export function sendText(res: ServerResponse, status: number, text: string): void {
  res.writeHead(status, {
    "Content-Type": "text/plain; charset=utf-8",
    "Content-Length": Buffer.byteLength(text),
  });
  res.end(text);
}

/** An error answer in the server's usual shape: {"detail": text}, the reason phrase by default. */
export function sendError(res: ServerResponse, status: number, detail = STATUS_CODES[status] ?? "Error"): void {
  sendJson(res, status, { detail });
}

export async function readJsonBody(req: IncomingMessage): Promise<Result<unknown>> {
  const chunks: Buffer[] = [];
  for await (const chunk of req) chunks.push(chunk as Buffer);
  const text = Buffer.concat(chunks).toString("utf8");
  try {
    return ok(JSON.parse(text));
  } catch {
    return fail("request body is not JSON");
  }
}

export function isRecord(value: unknown): value is Record<string, unknown> {
  return typeof value === "object" && value !== null && !Array.isArray(value);
}
