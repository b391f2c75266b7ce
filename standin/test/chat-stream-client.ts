import { request, type ClientRequest } from "node:http";

export interface StreamReading {
  status: number;
  /** The raw body received so far. */
  raw(): string;
  /** The parsed events received so far. */
  events(): Array<Record<string, unknown> & { type: string }>;
  /** Resolves once an event of the type has arrived. */
  waitFor(type: string): Promise<void>;
  /** Resolves when the body has ended. */
  ended: Promise<void>;
  abort(): void;
}

/** Opens an event stream and reads it as it comes. */
export function openStream(port: number, method: string, path: string, json?: unknown): Promise<StreamReading> {
  const payload = json === undefined ? undefined : JSON.stringify(json);
  return new Promise((opened, reject) => {
    let raw = "";
    const waiters: Array<{ type: string; done: () => void }> = [];
    const parse = () =>
      raw
        .split("\n\n")
        .slice(0, -1)
        .map((frame) => JSON.parse(frame.replace(/^data: /, "")) as Record<string, unknown> & { type: string });
    let req: ClientRequest;
    let endedResolve: () => void = () => undefined;
    const ended = new Promise<void>((done) => (endedResolve = done));
    req = request(
      {
        host: "127.0.0.1",
        port,
        method,
        path,
        agent: false,
        headers: { Accept: "text/event-stream", ...(payload ? { "Content-Type": "application/json" } : {}) },
      },
      (res) => {
        res.setEncoding("utf8");
        res.on("data", (chunk: string) => {
          raw += chunk;
          const types = new Set(parse().map((event) => event.type));
          for (const waiter of waiters.filter((w) => types.has(w.type))) {
            waiters.splice(waiters.indexOf(waiter), 1);
            waiter.done();
          }
        });
        res.on("end", endedResolve);
        res.on("close", endedResolve);
        opened({
          status: res.statusCode ?? 0,
          raw: () => raw,
          events: parse,
          waitFor: (type) =>
            new Promise((done) => {
              if (parse().some((event) => event.type === type)) done();
              else waiters.push({ type, done });
            }),
          ended,
          abort: () => req.destroy(),
        });
      },
    );
    req.on("error", (error) => (raw === "" ? reject(error) : endedResolve()));
    req.end(payload);
  });
}
