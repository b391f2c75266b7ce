// Requests whose answer is an event stream, and the failure texts they share.

import { HttpError } from "./httpError";
import { readEventStream, type EventHandler } from "./eventStream";
import { send, type HttpMethod } from "./request";

export interface StreamRequestOptions {
  json?: unknown;
  signal?: AbortSignal;
}

export function requestStream(method: HttpMethod, path: string, options: StreamRequestOptions = {}): Promise<Response> {
  return send(method, path, { ...options, accept: "text/event-stream" });
}

/** The answer's body text, or the fallback when it is empty or cannot be read. */
export async function bodyTextOr(answer: Response, fallback: string): Promise<string> {
  try {
    const text = await answer.text();
    return text === "" ? fallback : text;
  } catch {
    return fallback;
  }
}

/** A failure or a missing body throws "<label> HTTP <status>"; otherwise every event goes to onEvent. */
export async function readStreamOrStatusError(
  request: Promise<Response>,
  label: string,
  onEvent: EventHandler,
  signal?: AbortSignal,
): Promise<void> {
  const answer = await request;
  if (!answer.ok || !answer.body) throw new HttpError(answer.status, `${label} HTTP ${answer.status}`);
  await readEventStream(answer, onEvent, signal);
}
