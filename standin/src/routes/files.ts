// Browsing and searching the stand-in's files (the seeded tree and what was written since):
// the folder picker, the file tree and "@" mentions.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { FileStore } from "./file-store";
import { DEMO_PROJECT, listFolder, searchFiles } from "./files-tree";

const DEFAULT_SEARCH_LIMIT = 50;

function limitOf(url: URL): number {
  const limit = Number(url.searchParams.get("limit"));
  return Number.isInteger(limit) && limit > 0 ? limit : DEFAULT_SEARCH_LIMIT;
}

export function addFileRoutes(router: Router, store: FileStore): void {
  // The folder the workbench's tree shows for a conversation without a working folder.
  router.add("GET", "/api/fs/default-root", ({ res }) => sendJson(res, 200, { path: DEMO_PROJECT }));

  router.add("GET", "/api/fs/list", ({ res, url }) => {
    const listing = listFolder(url.searchParams.get("path") || "~", url.searchParams.get("show_hidden") === "true", store.paths());
    if (!listing) return sendError(res, 404, "目录不存在");
    sendJson(res, 200, listing);
  });

  router.add("POST", "/api/fs/reveal", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const path = isRecord(body.value) && typeof body.value.path === "string" ? body.value.path : "";
    if (!listFolder(path, false, store.paths())) return sendError(res, 404, "目录不存在");
    sendJson(res, 200, { ok: true });
  });

  router.add("GET", "/api/fs/search", ({ res, url }) => {
    const root = url.searchParams.get("root") ?? "";
    const entries = root === "" ? [] : searchFiles(root, url.searchParams.get("q") ?? "", limitOf(url), store.paths());
    sendJson(res, 200, { entries });
  });
}
