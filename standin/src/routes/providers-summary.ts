// The provider routes of the administration page: the summary list, details, keys, switches,
// models and their overrides, and the sign-in of account providers.

import { setTimeout as sleep } from "node:timers/promises";
import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { RouteContext, Router } from "../http/router";
import { ProviderTable, type Capabilities } from "./provider-table";
import type { Reset } from "./reset";

const SIGN_IN_MS = 300;
const HOUR_S = 3600;

type Body = Record<string, unknown>;

async function bodyOf(ctx: RouteContext): Promise<Body | null> {
  const body = await readJsonBody(ctx.req);
  if (!body.ok) {
    sendError(ctx.res, body.status, body.error);
    return null;
  }
  return isRecord(body.value) ? body.value : {};
}

const now = () => Math.floor(Date.now() / 1000);

function accountStatus(id: string, connected: boolean) {
  if (!connected) return { connected: false, email: "", plan: "", auto_refresh: false, expired: false };
  const plan = id === "grok" ? "SuperGrok" : "Plus";
  return { connected: true, email: `${id}@korvel.example`, plan, expires_at: now() + 8 * HOUR_S, auto_refresh: true, expired: false };
}

function usageOf(id: string) {
  if (id === "claude") {
    return { five_hour: { utilization: 0.42, reset: now() + 2 * HOUR_S }, seven_day: { utilization: 0.93, reset: String(now() + 72 * HOUR_S) } };
  }
  return {
    plan: id === "grok" ? "SuperGrok" : "Plus",
    windows: [
      { kind: "session", usedPercent: 35, resetsAt: Date.now() + 3 * HOUR_S * 1000 },
      { kind: "weekly", usedPercent: 74, resetsAt: new Date(Date.now() + 96 * HOUR_S * 1000).toISOString() },
      { kind: "monthly", usedPercent: 95 },
    ],
  };
}

export function addProviderSummaryRoutes(router: Router, table: ProviderTable): Reset {
  const connected = new Set<string>(["codex", "grok"]);

  /** Answers the detail of `id` after `change`, or 404 when there is no such provider. */
  const answerChanged = (ctx: RouteContext, change: (id: string) => boolean) => {
    const id = ctx.params.id ?? "";
    if (!change(id)) return sendError(ctx.res, 404, "没有这个供应商");
    sendJson(ctx.res, 200, table.detail(id));
  };
  const textField = (body: Body, name: string) => (typeof body[name] === "string" ? (body[name] as string) : undefined);

  router.add("GET", "/api/providers", ({ res, url }) => {
    const view = url.searchParams.get("view");
    if (view === "models") return sendJson(res, 200, { items: table.catalogue() });
    if (view !== "summary") return sendError(res, 422, "view 须为 summary 或 models");
    sendJson(res, 200, { items: table.summaries() });
  });

  router.add("POST", "/api/providers", async (ctx) => {
    const body = await bodyOf(ctx);
    if (!body) return;
    const [name, base_url, api_key, model] = ["name", "base_url", "api_key", "model"].map((f) => textField(body, f));
    if (!name?.trim() || !base_url?.trim()) return sendError(ctx.res, 422, "name 和 base_url 不能为空");
    const id = table.create({ name, base_url, api_key: api_key ?? "", model: model?.trim() ?? "" });
    sendJson(ctx.res, 200, table.detail(id));
  });

  router.add("GET", "/api/providers/{id}", ({ res, params }) => {
    const detail = table.detail(params.id ?? "");
    if (!detail) return sendError(res, 404, "没有这个供应商");
    sendJson(res, 200, detail);
  });

  router.add("PUT", "/api/providers/{id}", async (ctx) => {
    const body = await bodyOf(ctx);
    if (!body) return;
    const key = textField(body, "api_key");
    if (!key) return sendError(ctx.res, 422, "api_key 不能为空");
    answerChanged(ctx, (id) => table.change(id, (p) => (p.api_key = key)));
  });

  router.add("DELETE", "/api/providers/{id}", ({ res, params }) => {
    if (!table.remove(params.id ?? "")) return sendError(res, 404, "没有这个自定义供应商");
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/api/providers/{id}/credential", ({ res, params }) => {
    const key = table.key(params.id ?? "");
    if (key === undefined) return sendError(res, 404, "没有这个供应商");
    res.setHeader("Cache-Control", "no-store");
    sendJson(res, 200, { api_key: key });
  });

  router.add("POST", "/api/providers/{id}/enable", async (ctx) => {
    const body = await bodyOf(ctx);
    if (!body) return;
    if (typeof body.enabled !== "boolean") return sendError(ctx.res, 422, "enabled 须为布尔值");
    const enabled = body.enabled;
    answerChanged(ctx, (id) => table.change(id, (p) => (p.enabled = enabled)));
  });

  router.add("POST", "/api/providers/{id}/proxy", async (ctx) => {
    const body = await bodyOf(ctx);
    if (!body) return;
    const mode = body.proxy_mode;
    if (mode !== "auto" && mode !== "direct" && mode !== "proxy") return sendError(ctx.res, 422, "proxy_mode 无效");
    answerChanged(ctx, (id) => table.change(id, (p) => (p.proxy_mode = mode)));
  });

  router.add("POST", "/api/providers/{id}/refresh-models", (ctx) => answerChanged(ctx, (id) => table.change(id, () => undefined)));

  router.add("POST", "/api/providers/{id}/models", async (ctx) => {
    const body = await bodyOf(ctx);
    if (!body) return;
    const model = textField(body, "model")?.trim();
    if (!model) return sendError(ctx.res, 422, "model 不能为空");
    answerChanged(ctx, (id) =>
      table.change(id, (p) => {
        if (!p.models.includes(model)) p.models.push(model);
        if (!p.custom_models.includes(model)) p.custom_models.push(model);
      }),
    );
  });

  router.add("POST", "/api/providers/{id}/models/remove", async (ctx) => {
    const body = await bodyOf(ctx);
    if (!body) return;
    const model = textField(body, "model");
    answerChanged(ctx, (id) =>
      table.change(id, (p) => {
        p.models = p.models.filter((m) => m !== model);
        p.custom_models = p.custom_models.filter((m) => m !== model);
      }),
    );
  });

  router.add("POST", "/api/providers/{id}/models/config", async (ctx) => {
    const body = await bodyOf(ctx);
    if (!body) return;
    const model = textField(body, "model");
    if (!model) return sendError(ctx.res, 422, "model 不能为空");
    answerChanged(ctx, (id) => table.setModelConfig(id, model, body as Partial<Capabilities>));
  });

  router.add("GET", "/api/oauth/{provider}/status", ({ res, params }) => {
    const id = params.provider ?? "";
    if (!ProviderTable.isAccount(id)) return sendError(res, 404, "没有这个账户供应商");
    sendJson(res, 200, accountStatus(id, connected.has(id)));
  });

  router.add("POST", "/api/oauth/{provider}/login", async ({ res, params }) => {
    const id = params.provider ?? "";
    if (!ProviderTable.isAccount(id)) return sendError(res, 404, "没有这个账户供应商");
    await sleep(SIGN_IN_MS);
    connected.add(id);
    sendJson(res, 200, accountStatus(id, true));
  });

  router.add("POST", "/api/oauth/{provider}/logout", ({ res, params }) => {
    const id = params.provider ?? "";
    connected.delete(id);
    sendJson(res, 200, accountStatus(id, false));
  });

  router.add("POST", "/api/oauth/{provider}/refresh-models", ({ res }) => sendJson(res, 200, { ok: true }));

  router.add("GET", "/api/oauth/{provider}/usage", ({ res, params }) => {
    const id = params.provider ?? "";
    if (!connected.has(id)) return sendError(res, 401, "账户未连接");
    sendJson(res, 200, usageOf(id));
  });

  return () => {
    table.reset();
    connected.clear();
    connected.add("codex");
    connected.add("grok");
  };
}
