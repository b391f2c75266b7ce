// A stand-in for the page's fetch in unit tests: records each request and answers
// it from a function of the test.

import { vi } from "vitest";

export interface RecordedRequest {
  method: string;
  url: string;
  headers: Record<string, string>;
  body: BodyInit | null | undefined;
  cache: RequestCache | undefined;
  signal: AbortSignal | null | undefined;
}

export type Responder = (request: RecordedRequest) => Response | Promise<Response>;

/** Replaces the global fetch until vi.unstubAllGlobals(); returns the list of requests made. */
export function stubFetch(respond: Responder): RecordedRequest[] {
  const requests: RecordedRequest[] = [];
  vi.stubGlobal("fetch", async (input: RequestInfo | URL, init: RequestInit = {}) => {
    const request: RecordedRequest = {
      method: init.method ?? "GET",
      url: String(input),
      headers: { ...(init.headers as Record<string, string> | undefined) },
      body: init.body,
      cache: init.cache,
      signal: init.signal,
    };
    requests.push(request);
    return respond(request);
  });
  return requests;
}

/** A body that delivers the given chunks one by one, then ends (or fails with `failure`). */
export function chunkedBody(chunks: ReadonlyArray<string | Uint8Array>, failure?: unknown): ReadableStream<Uint8Array> {
  const encoder = new TextEncoder();
  const queue = [...chunks];
  return new ReadableStream<Uint8Array>({
    pull(controller) {
      const chunk = queue.shift();
      if (chunk !== undefined) controller.enqueue(typeof chunk === "string" ? encoder.encode(chunk) : chunk);
      else if (failure !== undefined) controller.error(failure);
      else controller.close();
    },
  });
}

export function jsonAnswer(body: unknown, status = 200, statusText = "OK"): Response {
  return new Response(JSON.stringify(body), { status, statusText, headers: { "Content-Type": "application/json" } });
}
