import { sendJson } from "../http/json";
import type { Router } from "../http/router";

export function addHealthRoutes(router: Router): void {
  router.add("GET", "/api/health", ({ res }) => sendJson(res, 200, { status: "ok" }));
}
