// The SOP routes: list, read, rewrite and delete.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import type { Reset } from "./reset";
import type { SopTable } from "./sop-table";

export function addSopRoutes(router: Router, sops: SopTable): Reset {
  router.add("GET", "/api/sops", ({ res }) => sendJson(res, 200, { items: sops.entries() }));

  router.add("GET", "/api/sops/{name}", ({ res, params }) => {
    const document = sops.document(params.name ?? "");
    if (!document) return sendError(res, 404, "没有这个 SOP");
    sendJson(res, 200, document);
  });

  router.add("PUT", "/api/sops/{name}", async ({ req, res, params }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const content = isRecord(body.value) ? body.value.content : undefined;
    if (typeof content !== "string") return sendError(res, 422, "content 须为文本");
    if (!sops.save(params.name ?? "", content)) return sendError(res, 404, "没有这个 SOP");
    sendJson(res, 200, { ok: true });
  });

  router.add("DELETE", "/api/sops/{name}", ({ res, params }) => {
    if (!sops.remove(params.name ?? "")) return sendError(res, 404, "没有这个 SOP");
    sendJson(res, 200, { ok: true });
  });

  return () => sops.reset();
}
