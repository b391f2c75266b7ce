import { getApiBase } from "../../api/apiBase";

export const TERMINAL_PATH = "/api/terminal/ws";

interface PageLocation {
  protocol: string;
  host: string;
}

/**
 * The terminal socket's address: the API base as a WebSocket address, else the
 * page's own host; with the conversation when there is one.
 */
export function terminalSocketUrl(threadId: string | null, base = getApiBase(), page: PageLocation = window.location): string {
  const origin = base !== "" ? base.replace(/^http/, "ws") : `${page.protocol === "https:" ? "wss" : "ws"}://${page.host}`;
  const query = threadId ? `?thread_id=${encodeURIComponent(threadId)}` : "";
  return `${origin}${TERMINAL_PATH}${query}`;
}
