// A file's bytes (GET), its size (HEAD) and writing its text (PUT /api/fs/write); and the
// raw-file route, which serves a file under its own path so that an HTML document's relative
// links reach its neighbours.

import type { ServerResponse } from "node:http";
import { extname } from "node:path";
import { readJsonBody } from "../http/body";
import { crossOriginReadRefusal } from "../http/fetch-metadata";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { FileStore } from "./file-store";
import { resolvePath } from "./files-tree";
import { withVisualizationBridge } from "./visualization-page";

const TYPES: Record<string, string> = {
  ".md": "text/markdown; charset=utf-8",
  ".json": "application/json",
  ".html": "text/html; charset=utf-8",
  ".htm": "text/html; charset=utf-8",
  ".svg": "image/svg+xml",
  ".png": "image/png",
  ".jpg": "image/jpeg",
  ".jpeg": "image/jpeg",
  ".gif": "image/gif",
  ".webp": "image/webp",
  ".pdf": "application/pdf",
  ".mp3": "audio/mpeg",
  ".mp4": "video/mp4",
};

// Anything else, scripts and style sheets included, is plain text: with "nosniff" no browser
// runs it as a script or applies it as a style sheet, whoever asks.
export const contentTypeOf = (path: string): string => TYPES[extname(path).toLowerCase()] ?? "text/plain; charset=utf-8";

const isHtml = (path: string) => /\.html?$/i.test(path);

// A stored file is whatever the agent or the user wrote, so it never runs at the server's
// origin: as a document it gets a sandbox of its own with an opaque origin (whose requests
// carry "Origin: null", which the server refuses), and its type is never guessed from its bytes.
const STORED_FILE_POLICY = "sandbox";
// A visualization the page frames runs its scripts, in the same opaque origin.
const VISUALIZATION_POLICY = "sandbox allow-scripts";
// A PDF is drawn by the browser's own viewer, whose scripts need the document's origin (in an
// opaque one WebKitGTK's viewer shows an empty page). Its bytes are only ever read as a PDF
// (typed so, without sniffing); the sandbox still keeps forms, pop-ups, downloads and the top
// window from it.
const PDF_POLICY = "sandbox allow-scripts allow-same-origin";

const policyOf = (path: string) => (contentTypeOf(path) === "application/pdf" ? PDF_POLICY : STORED_FILE_POLICY);

function sendFile(res: ServerResponse, path: string, bytes: Buffer, policy = policyOf(path)): void {
  res.writeHead(200, {
    "Content-Type": contentTypeOf(path),
    "Content-Length": bytes.length,
    "Content-Security-Policy": policy,
    "X-Content-Type-Options": "nosniff",
  });
  res.end(bytes);
}

export function addFileContentRoutes(router: Router, store: FileStore): void {
  // HEAD is answered by this route too, without the body. Pages fetch files with credentials
  // (to draw them into pictures), which an allowed origin may do.
  router.add("GET", "/api/files", ({ req, res, url }) => {
    const refusal = crossOriginReadRefusal(req);
    if (refusal) return sendError(res, refusal.status, refusal.detail);
    const path = resolvePath(url.searchParams.get("path") ?? "");
    const bytes = store.read(path);
    if (res.hasHeader("Access-Control-Allow-Origin")) res.setHeader("Access-Control-Allow-Credentials", "true");
    if (!bytes) return sendError(res, 404, "文件不存在");
    sendFile(res, path, bytes);
  });

  // The path's segments after /api/raw/; an HTML document asked for as a visualization gets
  // the theme and the bridge, anything else is served as it is.
  router.add("GET", "/api/raw/{*path}", ({ req, res, url, params }) => {
    const refusal = crossOriginReadRefusal(req);
    if (refusal) return sendError(res, refusal.status, refusal.detail);
    const path = `/${params.path ?? ""}`;
    const bytes = store.read(path);
    if (!bytes) return sendError(res, 404, "文件不存在");
    if (!url.searchParams.has("visualization") || !isHtml(path)) return sendFile(res, path, bytes);
    const theme = url.searchParams.get("theme") === "dark" ? "dark" : "light";
    sendFile(res, path, Buffer.from(withVisualizationBridge(bytes.toString("utf8"), theme), "utf8"), VISUALIZATION_POLICY);
  });

  router.add("PUT", "/api/fs/write", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { path, content } = isRecord(body.value) ? body.value : {};
    if (typeof path !== "string" || typeof content !== "string") return sendError(res, 422, "path 和 content 必须是文本");
    if (!store.write(resolvePath(path), Buffer.from(content, "utf8"))) return sendError(res, 403, "不能写入这个位置");
    sendJson(res, 200, { ok: true, path: resolvePath(path) });
  });

  // A picture sent as a base64 data URL ("data:<type>;base64,<bytes>"), answered with where it went.
  router.add("PUT", "/api/fs/write-data-url", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const { path, data_url } = isRecord(body.value) ? body.value : {};
    const bytes = typeof data_url === "string" ? /^data:[^,;]*;base64,([A-Za-z0-9+/=]*)$/.exec(data_url)?.[1] : undefined;
    if (typeof path !== "string" || bytes === undefined) return sendError(res, 422, "path 必须是文本，data_url 必须是 base64 数据地址");
    const target = resolvePath(path);
    if (!store.write(target, Buffer.from(bytes, "base64"))) return sendError(res, 403, "不能写入这个位置");
    sendJson(res, 200, { path: target });
  });
}
