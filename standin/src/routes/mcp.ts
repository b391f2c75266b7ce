// MCP servers: the list with connection states, settings, enable and trust, import and reconnect.
// The stand-in "connects" at once: an enabled server is connected, a disabled one is not.

import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson } from "../http/json";
import type { Router } from "../http/router";
import { seedServers, type McpServer } from "./mcp-seed";
import type { Reset } from "./reset";

const TRANSPORTS = ["stdio", "sse", "streamable_http"];

function settingsOf(body: unknown): Record<string, unknown> | string {
  if (!isRecord(body)) return "请求须为 JSON 对象";
  const name = typeof body.name === "string" ? body.name.trim() : "";
  if (!name) return "名称不能为空";
  const transport = TRANSPORTS.includes(String(body.transport)) ? String(body.transport) : "stdio";
  const command = typeof body.command === "string" ? body.command : "";
  const url = typeof body.url === "string" ? body.url : "";
  if (transport === "stdio" ? !command : !url) return transport === "stdio" ? "stdio 传输需要 command" : "远程传输需要 url";
  return {
    name,
    transport,
    command,
    args: Array.isArray(body.args) ? body.args.map(String) : [],
    env: isRecord(body.env) ? body.env : {},
    url,
    headers: isRecord(body.headers) ? body.headers : {},
    verify_tls: body.verify_tls !== false,
    trusted: body.trusted === true,
    enabled: body.enabled !== false,
  };
}

const connection = (enabled: boolean) =>
  enabled ? { status: "connected", error: "", tool_count: 0, protocol_version: "2025-06-18" } : { status: "disconnected" };

/** The servers of a pasted configuration: { mcpServers: {…} }, one server's settings, or { name: settings }. */
function importedSettings(config: Record<string, unknown>): Array<Record<string, unknown>> {
  const named = (map: Record<string, unknown>) =>
    Object.entries(map).filter(([, value]) => isRecord(value)).map(([name, value]) => ({ name, ...(value as Record<string, unknown>) }));
  if (isRecord(config.mcpServers)) return named(config.mcpServers);
  if (typeof config.command === "string" || typeof config.url === "string") return [{ name: String(config.name ?? "server"), ...config }];
  return named(config);
}

export function addMcpRoutes(router: Router): Reset {
  let servers = seedServers();
  let counter = 0;
  const server = (id: string | undefined) => servers.find((s) => s.id === id);
  const create = (settings: Record<string, unknown>): McpServer => {
    const enabled = settings.enabled !== false;
    const created: McpServer = { ...settings, ...connection(enabled), id: `m-${++counter}`, name: String(settings.name), enabled, trusted: settings.trusted === true };
    servers.push(created);
    return created;
  };

  router.add("GET", "/api/mcp/servers", ({ res }) => sendJson(res, 200, { items: servers }));

  router.add("POST", "/api/mcp/servers", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const settings = settingsOf(body.value);
    if (typeof settings === "string") return sendError(res, 422, settings);
    sendJson(res, 200, create(settings));
  });

  router.add("PUT", "/api/mcp/servers/{id}", async ({ req, res, params }) => {
    const found = server(params.id);
    if (!found) return sendError(res, 404, "没有这个 MCP server");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const settings = settingsOf(body.value);
    if (typeof settings === "string") return sendError(res, 422, settings);
    Object.assign(found, settings);
    sendJson(res, 200, found);
  });

  router.add("POST", "/api/mcp/servers/{id}/enable", async ({ req, res, params }) => {
    const found = server(params.id);
    if (!found) return sendError(res, 404, "没有这个 MCP server");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const value = isRecord(body.value) ? body.value.value : undefined;
    if (typeof value !== "boolean") return sendError(res, 422, "value 须为布尔值");
    const changes = { enabled: value, ...(value ? { status: "connected", error: "" } : { status: "disconnected" }) };
    Object.assign(found, changes);
    sendJson(res, 200, changes);
  });

  router.add("POST", "/api/mcp/servers/{id}/trusted", async ({ req, res, params }) => {
    const found = server(params.id);
    if (!found) return sendError(res, 404, "没有这个 MCP server");
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    found.trusted = isRecord(body.value) && body.value.value === true;
    sendJson(res, 200, { ok: true });
  });

  router.add("DELETE", "/api/mcp/servers/{id}", ({ res, params }) => {
    if (!server(params.id)) return sendError(res, 404, "没有这个 MCP server");
    servers = servers.filter((s) => s.id !== params.id);
    sendJson(res, 200, { ok: true });
  });

  router.add("POST", "/api/mcp/import", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const request = isRecord(body.value) ? body.value : {};
    if (!isRecord(request.config)) return sendError(res, 422, "config 须为 JSON 对象");
    const trusted = request.trusted === true;
    const settings = importedSettings(request.config).map((entry) => settingsOf({ ...entry, transport: entry.transport ?? (entry.url ? "streamable_http" : "stdio"), trusted }));
    const refused = settings.find((entry) => typeof entry === "string");
    if (typeof refused === "string") return sendError(res, 422, refused);
    if (settings.length === 0) return sendError(res, 422, "配置中没有 server");
    sendJson(res, 200, { items: settings.map((entry) => create(entry as Record<string, unknown>)) });
  });

  router.add("POST", "/api/mcp/reconnect", ({ res }) => {
    for (const found of servers) if (found.enabled) Object.assign(found, { status: "connected", error: "" });
    sendJson(res, 200, { ok: true });
  });

  return () => {
    servers = seedServers();
  };
}
