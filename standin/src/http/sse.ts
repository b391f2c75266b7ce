import type { ServerResponse } from "node:http";

/** One event of a stream: a single data line of JSON, ended by a blank line (line feeds only). */
export function formatEvent(value: unknown): string {
  return `data: ${JSON.stringify(value)}\n\n`;
}

export interface EventStream {
  send(value: unknown): void;
  end(): void;
}

/** Starts an event-stream answer; each event is written as soon as it is sent. */
export function openEventStream(res: ServerResponse): EventStream {
  res.writeHead(200, {
    "Content-Type": "text/event-stream",
    "Cache-Control": "no-cache",
    Connection: "keep-alive",
  });
  res.flushHeaders();
  return {
    send: (value) => {
      res.write(formatEvent(value));
    },
    end: () => {
      res.end();
    },
  };
}
