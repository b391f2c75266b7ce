// The infographic renderer page, the pictures it asks for, and preview records.

import type { ServerResponse } from "node:http";
import { readJsonBody } from "../../http/body";
import { sendError, sendJson } from "../../http/json";
import type { Router } from "../../http/router";
import type { Reset } from "../reset";
import { resourceSvg } from "./icons";
import { PreviewTable, readPreview } from "./previews";
import rendererPage from "./renderer.html";

// The renderer runs its own inline script and style and draws pictures from data: addresses
// (icons and the export); it fetches nothing and speaks only by window messages. Opened on its
// own, outside the page's frame, it is still sandboxed to an opaque origin.
const RENDERER_POLICY = [
  "default-src 'none'",
  "script-src 'unsafe-inline'",
  "style-src 'unsafe-inline'",
  "img-src data:",
  "base-uri 'none'",
  "form-action 'none'",
  "sandbox allow-scripts",
].join("; ");

function sendBody(res: ServerResponse, type: string, body: string, headers: Record<string, string> = {}): void {
  res.writeHead(200, { "Content-Type": type, "Content-Length": Buffer.byteLength(body), "Cache-Control": "no-cache", ...headers });
  res.end(body);
}

export function addInfographicRoutes(router: Router): Reset {
  const previews = new PreviewTable();

  // Loaded into a sandboxed frame of the page: it must stay embeddable.
  router.add("GET", "/api/infographic/renderer", ({ res }) =>
    sendBody(res, "text/html; charset=utf-8", rendererPage, { "Content-Security-Policy": RENDERER_POLICY, "X-Content-Type-Options": "nosniff" }),
  );

  router.add("GET", "/api/infographic/resource", ({ res, url }) => {
    const svg = resourceSvg(url.searchParams.get("kind") ?? "", url.searchParams.get("id") ?? "");
    if (svg === undefined) return sendError(res, 404, "没有这个资源");
    sendBody(res, "image/svg+xml", svg);
  });

  router.add("POST", "/api/infographic/preview", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const record = readPreview(body.value);
    if (!record) return sendError(res, 422, "syntax 不能为空");
    sendJson(res, 200, { token: previews.add(record) });
  });

  router.add("GET", "/api/infographic/preview/{token}/data", ({ res, params }) => {
    const record = previews.get(params.token ?? "");
    if (!record) return sendError(res, 404, "预览不存在或已过期");
    sendJson(res, 200, record);
  });

  return previews.reset;
}
