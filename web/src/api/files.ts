// Files on the server's machine, and infographic previews.

import { segment, send, withQuery } from "./request";
import { plainWrite, read, readContentLength, readField, readFieldOr, readText, readTextWithStatus } from "./rules";

export const fileCalls = {
  fsDefaultRoot: () => readFieldOr(send("GET", "/api/fs/default-root"), "path", ""),

  fsList: (path: string, show_hidden = false) => read(send("GET", withQuery("/api/fs/list", { path, show_hidden }))),

  fsSearch: (root: string, q: string, limit = 50, signal?: AbortSignal) =>
    readFieldOr(send("GET", withQuery("/api/fs/search", { root, q, limit }), { signal }), "entries", []),

  /** A file's bytes as text, never from a cache; a failure reads "HTTP <status>". */
  fileText: (path: string, signal?: AbortSignal) =>
    readTextWithStatus(send("GET", withQuery("/api/files", { path }), { cache: "no-store", signal })),

  fileSize: (path: string, signal?: AbortSignal) => readContentLength(send("HEAD", withQuery("/api/files", { path }), { signal })),

  fsWrite: (path: string, content: string) => plainWrite(send("PUT", "/api/fs/write", { json: { path, content } })),

  fsReveal: (path: string) => plainWrite(send("POST", "/api/fs/reveal", { json: { path } })),

  fsWriteDataUrl: (path: string, data_url: string) =>
    readField(send("PUT", "/api/fs/write-data-url", { json: { path, data_url } }), "path"),


  getInfographicResource: (kind: string, id: string) => readText(send("GET", withQuery("/api/infographic/resource", { kind, id }))),

  createInfographicPreview: (record: unknown) => read(send("POST", "/api/infographic/preview", { json: record })),

  getInfographicPreviewData: (token: string) => read(send("GET", `/api/infographic/preview/${segment(token)}/data`)),
};
