// How the client puts a request together. Every address is relative and begins
// with "/api/"; the page's request function (wrapped at start-up inside the shell)
// sends it to the server.

export type JsonObject = Record<string, unknown>;

export type HttpMethod = "GET" | "HEAD" | "POST" | "PUT" | "PATCH" | "DELETE";

export interface RequestOptions {
  /** Sent as a JSON body with "Content-Type: application/json". */
  json?: unknown;
  /** Sent as multipart form data; the page sets the boundary. */
  form?: FormData;
  accept?: string;
  cache?: RequestCache;
  signal?: AbortSignal;
}

/** Sends one request; the page's fetch is looked up at call time, so its wrapper applies. */
export function send(method: HttpMethod, path: string, options: RequestOptions = {}): Promise<Response> {
  const headers: Record<string, string> = {};
  let body: BodyInit | undefined;
  if (options.json !== undefined) {
    headers["Content-Type"] = "application/json";
    body = JSON.stringify(options.json);
  } else if (options.form) {
    body = options.form;
  }
  if (options.accept) headers.Accept = options.accept;
  const init: RequestInit = { method };
  if (Object.keys(headers).length > 0) init.headers = headers;
  if (body !== undefined) init.body = body;
  if (options.cache) init.cache = options.cache;
  if (options.signal) init.signal = options.signal;
  return fetch(path, init);
}

/** One identifier as one path segment ("/" travels as "%2F"). */
export function segment(id: string): string {
  return encodeURIComponent(id);
}

export type QueryValue = string | number | boolean | undefined;

/** The path with its query; entries whose value is undefined are left out, and no "?" without any. */
export function withQuery(path: string, query: Record<string, QueryValue>): string {
  const params = new URLSearchParams();
  for (const [key, value] of Object.entries(query)) {
    if (value !== undefined) params.append(key, String(value));
  }
  const text = params.toString();
  return text === "" ? path : `${path}?${text}`;
}
