// The streaming routes: each call sends "Accept: text/event-stream", hands the
// events to its callback through readEventStream and may be aborted by its signal.

import { HttpError } from "./httpError";
import { readDetail } from "./detail";
import { readEventStream, type EventHandler } from "./eventStream";
import { isRecord } from "./json";
import { segment, type JsonObject } from "./request";
import { bodyTextOr, readStreamOrStatusError, requestStream } from "./streamRequest";

export interface ChatRequest extends JsonObject {
  thread_id: string;
  message: string;
  context_items?: string[];
  attachments?: unknown[];
}

/** POST /api/chat: one exchange of a conversation. */
export async function streamChat(request: ChatRequest, onEvent: EventHandler, signal?: AbortSignal): Promise<void> {
  const json = { ...request, context_items: request.context_items ?? [], attachments: request.attachments ?? [] };
  const answer = await requestStream("POST", "/api/chat", { json, signal });
  if (!answer.ok) {
    const detail = await readDetail(answer);
    throw new HttpError(answer.status, detail === null ? `Chat HTTP ${answer.status}` : `发送失败（HTTP ${answer.status}）：${detail}`);
  }
  if (!answer.body) throw new Error("聊天响应缺少流式内容");
  await readEventStream(answer, onEvent, signal);
}

/** POST /api/polish: the pieces of the rewritten text go to onDelta; a reported error is thrown at the end. */
export async function streamPolish(text: string, onDelta: (text: string) => void, signal?: AbortSignal): Promise<void> {
  const answer = await requestStream("POST", "/api/polish", { json: { text }, signal });
  if (!answer.ok || !answer.body) throw new HttpError(answer.status, await bodyTextOr(answer, `Polish HTTP ${answer.status}`));
  const reported: { error: string | null } = { error: null };
  await readEventStream(answer, (event) => {
    if (!isRecord(event)) return;
    if (event.type === "delta" && typeof event.text === "string") onDelta(event.text);
    else if (event.type === "error") {
      reported.error = typeof event.message === "string" && event.message !== "" ? event.message : "润色失败";
    }
  }, signal);
  if (reported.error !== null) throw new Error(reported.error);
}

/** GET /api/threads/{id}/stream: the running answer of a conversation, replayed, then live. */
export function streamThreadReconnect(thread: string, onEvent: EventHandler, signal?: AbortSignal): Promise<void> {
  const request = requestStream("GET", `/api/threads/${segment(thread)}/stream`, { signal });
  return readStreamOrStatusError(request, "Reconnect", onEvent, signal);
}

/** POST /api/schedules/{id}/run-stream: runs a schedule now. */
export function streamScheduleRun(id: string, onEvent: EventHandler, signal?: AbortSignal): Promise<void> {
  const request = requestStream("POST", `/api/schedules/${segment(id)}/run-stream`, { signal });
  return readStreamOrStatusError(request, "Run", onEvent, signal);
}

/** POST /api/work/codex/events: a coding-agent run of a requirement. */
export function streamWorkEvents(request: JsonObject, onEvent: EventHandler, signal?: AbortSignal): Promise<void> {
  const answer = requestStream("POST", "/api/work/codex/events", { json: request, signal });
  return readStreamOrStatusError(answer, "Work Codex", onEvent, signal);
}
