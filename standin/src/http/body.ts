import type { IncomingMessage } from "node:http";

export const MIB = 1024 * 1024;

/** What a JSON route reads unless it says otherwise. */
export const JSON_BODY_LIMIT = MIB;

export type JsonBody = { ok: true; value: unknown } | { ok: false; status: 400 | 413 | 415; error: string };

const refused = (status: 400 | 413 | 415, error: string): JsonBody => ({ ok: false, status, error });

function hasBody(req: IncomingMessage): boolean {
  const length = req.headers["content-length"];
  return req.headers["transfer-encoding"] !== undefined || (length !== undefined && length !== "0");
}

function isJsonType(contentType: string | undefined): boolean {
  return contentType?.split(";")[0]?.trim().toLowerCase() === "application/json";
}

/**
 * The body's bytes, or null once they pass the limit. Past the limit nothing more is kept: the
 * rest is read and dropped, so the connection stays usable for the answer.
 */
function readAtMost(req: IncomingMessage, limit: number): Promise<Buffer | null> {
  return new Promise((done, fail) => {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on("data", (chunk: Buffer) => {
      if (size > limit) return;
      size += chunk.length;
      if (size <= limit) chunks.push(chunk);
      else chunks.length = 0;
    });
    req.on("end", () => done(size > limit ? null : Buffer.concat(chunks)));
    req.on("error", fail);
  });
}

/**
 * Reads a JSON request body of at most `limit` bytes. A body must be declared as
 * "application/json" (parameters such as a charset allowed); a request without a body reads
 * as empty text, which is not JSON.
 */
export async function readJsonBody(req: IncomingMessage, limit = JSON_BODY_LIMIT): Promise<JsonBody> {
  // A body left unread is drained by node's http once the answer is out.
  if (hasBody(req) && !isJsonType(req.headers["content-type"])) return refused(415, "request body must be application/json");
  const tooLarge = refused(413, `request body is larger than ${limit / MIB} MiB`);
  if (Number(req.headers["content-length"] ?? 0) > limit) return tooLarge;
  const bytes = await readAtMost(req, limit);
  if (bytes === null) return tooLarge;
  try {
    return { ok: true, value: JSON.parse(bytes.toString("utf8")) };
  } catch {
    return refused(400, "request body is not JSON");
  }
}
