// Browsing and searching the stand-in's file tree: the folder picker and "@" mentions.

import { sendError, sendJson } from "../http/json";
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

  router.add("GET", "/api/fs/search", ({ res, url }) => {
    const root = url.searchParams.get("root") ?? "";
    const entries = root === "" ? [] : searchFiles(root, url.searchParams.get("q") ?? "", limitOf(url));
    sendJson(res, 200, { entries });
  });
}
