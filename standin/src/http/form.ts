import type { IncomingMessage } from "node:http";
import { MIB } from "./body";

const FORM_LIMIT = 8 * MIB;

export type FormBody = { ok: true; value: FormData } | { ok: false; status: 400 | 413 | 415; error: string };

function readAll(req: IncomingMessage): Promise<Buffer | null> {
  return new Promise((done, fail) => {
    const chunks: Buffer[] = [];
    let size = 0;
    req.on("data", (chunk: Buffer) => {
      size += chunk.length;
      if (size <= FORM_LIMIT) chunks.push(chunk);
    });
    req.on("end", () => done(size > FORM_LIMIT ? null : Buffer.concat(chunks)));
    req.on("error", fail);
  });
}

/** Reads a "multipart/form-data" body of at most 8 MiB. */
export async function readFormBody(req: IncomingMessage): Promise<FormBody> {
  const type = req.headers["content-type"] ?? "";
  if (type.split(";")[0]?.trim().toLowerCase() !== "multipart/form-data") {
    return { ok: false, status: 415, error: "request body must be multipart/form-data" };
  }
  const bytes = await readAll(req);
  if (bytes === null) return { ok: false, status: 413, error: `request body is larger than ${FORM_LIMIT / MIB} MiB` };
  try {
    const value = await new Request("http://standin/", { method: "POST", headers: { "content-type": type }, body: bytes }).formData();
    return { ok: true, value };
  } catch {
    return { ok: false, status: 400, error: "request body is not form data" };
  }
}

/** The file parts of a field, with the name each part was sent under. */
export type FormFile = Exclude<ReturnType<FormData["get"]>, string | null>;

export function formFiles(form: FormData, field: string): FormFile[] {
  return form.getAll(field).filter((part): part is FormFile => typeof part !== "string");
}
