// Browsing and searching the stand-in's file tree: the folder picker and "@" mentions.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { listFolder, searchFiles } from "./files-tree";

const DEFAULT_SEARCH_LIMIT = 50;

function limitOf(url: URL): number {
  const limit = Number(url.searchParams.get("limit"));
  return Number.isInteger(limit) && limit > 0 ? limit : DEFAULT_SEARCH_LIMIT;
}

export function addFileRoutes(router: Router): void {
  router.add("GET", "/api/fs/list", ({ res, url }) => {
    const listing = listFolder(url.searchParams.get("path") || "~", url.searchParams.get("show_hidden") === "true");
    if (!listing) return sendError(res, 404, "目录不存在");
    sendJson(res, 200, listing);
  });

  router.add("POST", "/api/fs/reveal", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const path = isRecord(body.value) && typeof body.value.path === "string" ? body.value.path : "";
    if (!listFolder(path, false)) return sendError(res, 404, "目录不存在");
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/api/fs/search", ({ res, url }) => {
    const root = url.searchParams.get("root") ?? "";
    const entries = root === "" ? [] : searchFiles(root, url.searchParams.get("q") ?? "", limitOf(url));
    sendJson(res, 200, { entries });
  });
}
