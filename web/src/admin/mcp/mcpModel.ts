// MCP server records, what a card says about them, and the editor's settings.

import { isRecord, numberOf, textOf, textsOf } from "../recordFields";

export type McpServer = Record<string, unknown> & { id: string; name: string };

export const MODERN_PROTOCOL = "2026-07-28";

export function readServers(answer: unknown): McpServer[] {
  if (!Array.isArray(answer)) return [];
  return answer.filter(isRecord).map((record) => ({ ...record, id: textOf(record.id), name: textOf(record.name) }));
}

const TRANSPORT_NAMES: Readonly<Record<string, string>> = { streamable_http: "Streamable HTTP", sse: "SSE", stdio: "stdio" };
export const transportName = (transport: unknown) => TRANSPORT_NAMES[textOf(transport)] ?? "stdio";

const count = (server: McpServer, key: string) => numberOf(server[key]) ?? 0;

/** The state line of a card; `changing` is the value being switched to, when a switch is in flight. */
export function stateText(server: McpServer, changing?: boolean): string {
  if (changing !== undefined) return changing ? "连接中…" : "断开中…";
  switch (server.status) {
    case "connected":
      return [
        `${count(server, "tool_count")} 工具`,
        count(server, "resource_count") ? `${count(server, "resource_count")} 资源` : "",
        count(server, "prompt_count") ? `${count(server, "prompt_count")} 提示词` : "",
      ]
        .filter(Boolean)
        .join(" · ");
    case "connecting":
      return "连接中…";
    case "reconnecting":
      return `重连中（第 ${numberOf(server.reconnect_attempt) ?? 1} 次）…`;
    case "error":
      return "连接失败";
    default:
      return "未连接";
  }
}

export function statusColor(status: unknown): string {
  if (status === "connected") return "var(--ok, #16a34a)";
  if (status === "connecting" || status === "reconnecting") return "#d97706";
  if (status === "error") return "#dc2626";
  return "var(--ink-4)";
}

/** The command line of a local server, or the address of a remote one. */
export function endpointText(server: McpServer): string {
  if (textOf(server.transport) === "stdio" || !server.transport) return [textOf(server.command), ...textsOf(server.args)].join(" ").trim();
  return textOf(server.url);
}

/** KEY=VALUE lines: blank lines and lines without a key before "=" are skipped; a later key wins. */
export function parsePairs(text: string): Record<string, string> {
  const pairs: Record<string, string> = {};
  for (const raw of text.split("\n")) {
    const line = raw.trim();
    const at = line.indexOf("=");
    if (at < 1) continue;
    const key = line.slice(0, at).trim();
    if (key) pairs[key] = line.slice(at + 1).trim();
  }
  return pairs;
}

export const pairLines = (pairs: unknown) =>
  isRecord(pairs) ? Object.entries(pairs).map(([key, value]) => `${key}=${String(value)}`).join("\n") : "";

export type Transport = "stdio" | "sse" | "streamable_http";

export interface ServerForm {
  name: string;
  transport: Transport;
  command: string;
  args: string;
  env: string;
  url: string;
  headers: string;
  verifyTls: boolean;
  trusted: boolean;
}

export function serverForm(server: McpServer | null): ServerForm {
  const transport = textOf(server?.transport);
  return {
    name: textOf(server?.name),
    transport: transport === "sse" || transport === "streamable_http" ? transport : "stdio",
    command: textOf(server?.command),
    args: textsOf(server?.args).join("\n"),
    env: pairLines(server?.env),
    url: textOf(server?.url),
    headers: pairLines(server?.headers),
    verifyTls: server?.verify_tls !== false,
    trusted: server?.trusted === true,
  };
}

/** The check a form fails first, or "". */
export function formProblem(form: ServerForm): string {
  if (!form.name.trim()) return "名称不能为空";
  if (form.transport === "stdio" && !form.command.trim()) return "stdio 传输需要 command";
  if (form.transport !== "stdio" && !form.url.trim()) return "远程传输需要 url";
  return "";
}

export function serverSettings(form: ServerForm, enabled: boolean): Record<string, unknown> {
  return {
    name: form.name.trim(),
    transport: form.transport,
    command: form.command.trim(),
    args: form.args.split("\n").map((line) => line.trim()).filter(Boolean),
    env: parsePairs(form.env),
    url: form.url.trim(),
    headers: parsePairs(form.headers),
    verify_tls: form.verifyTls,
    trusted: form.trusted,
    enabled,
  };
}

/** The pasted configuration as an object, or the text of what is wrong with it. */
export function parseImport(text: string): Record<string, unknown> | string {
  let value: unknown;
  try {
    value = JSON.parse(text);
  } catch {
    return "JSON 解析失败，请检查格式";
  }
  return isRecord(value) ? value : "需要一个 JSON 对象";
}

/** The description of the capabilities dialog. */
export function capabilitiesText(server: McpServer): string {
  if (server.status !== "connected") return "未连接，无法获取能力列表";
  const instructions = count(server, "instructions_length");
  return [
    textOf(server.protocol_version) || "MCP",
    count(server, "resource_count") ? `${count(server, "resource_count")} 个资源` : "",
    count(server, "prompt_count") ? `${count(server, "prompt_count")} 个提示词` : "",
    instructions ? `instructions ${instructions} 字符（默认不注入，可用 mcp_access 显式取用）` : "",
  ]
    .filter(Boolean)
    .join(" · ");
}

/** A poll answer merged with the local copies of servers whose switch is in flight. */
export function mergePoll(answer: readonly McpServer[], local: readonly McpServer[], changing: ReadonlySet<string>): McpServer[] {
  return answer.map((server) => (changing.has(server.id) ? (local.find((entry) => entry.id === server.id) ?? server) : server));
}
