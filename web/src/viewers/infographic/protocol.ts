// The window messages between a view and its renderer frame.

import { apiClient, resolveApiUrl } from "../../api";

const PREFIX = "korvel:infographic-";

export type RendererMessage = Record<string, unknown> & { type: string };

/** The renderer page's address; it runs in a frame sandboxed to scripts only. */
export const rendererUrl = () => resolveApiUrl("/api/infographic/renderer");
export const RENDERER_SANDBOX = "allow-scripts";

export function sendToFrame(frame: Window | null | undefined, type: string, fields: Record<string, unknown> = {}): boolean {
  if (!frame) return false;
  frame.postMessage({ type: PREFIX + type, ...fields }, "*");
  return true;
}

/** A message of the renderer in `frame`, by its short type ("loaded", "export", …); null for anything else. */
export function frameMessage(event: MessageEvent, frame: Window | null | undefined): RendererMessage | null {
  if (!frame || event.source !== frame) return null;
  const data: unknown = event.data;
  if (typeof data !== "object" || data === null) return null;
  const type = (data as Record<string, unknown>).type;
  if (typeof type !== "string" || !type.startsWith(PREFIX)) return null;
  return { ...(data as Record<string, unknown>), type: type.slice(PREFIX.length) };
}

/** A picture the renderer asked for: the server's SVG text, else "". */
async function resourceSvg(kind: string, id: string): Promise<string> {
  try {
    const text = await apiClient.getInfographicResource(kind, id);
    return text.includes("<svg") ? text : "";
  } catch {
    return "";
  }
}

/** Answers a resource request of the renderer; requests without text fields are ignored. */
export function answerResourceRequest(frame: Window | null | undefined, message: RendererMessage): void {
  const { requestId, kind, id } = message;
  if (typeof requestId !== "string" || typeof kind !== "string" || typeof id !== "string") return;
  void resourceSvg(kind, id).then((svg) => sendToFrame(frame, "resource", { requestId, svg }));
}

/** The text of a message field, or the fallback when it is missing or empty. */
export const messageText = (value: unknown, fallback: string) => (typeof value === "string" && value !== "" ? value : fallback);
