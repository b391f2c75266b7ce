// Reader of the server's event streams on an ordinary request: events end with a
// blank line (two line feeds, carriage returns are not accepted), only "data:"
// lines count, and each event's data is one JSON value.

const EVENT_END = "\n\n";
const DATA_PREFIX = "data:";
const SHOWN_PAYLOAD_CHARS = 160;

export type EventHandler = (event: unknown) => void;

/**
 * How long the reader hands over events before it lets the page draw and take input. Reads of
 * what has already arrived resolve at once, so a backlog (an engine slower than the stream)
 * would otherwise be worked through in one task, with the page frozen and blank until its end.
 */
const SLICE_MS = 12;

/** Resumes in a task of its own: a message rather than a timer, which a page's timers could hold back. */
function nextTask(): Promise<void> {
  return new Promise((resume) => {
    const { port1, port2 } = new MessageChannel();
    port1.onmessage = () => {
      port1.close();
      resume();
    };
    port2.postMessage(null);
  });
}

/** The data of one event, or null when it has none. */
function eventData(event: string): string | null {
  const lines = event
    .split("\n")
    .filter((line) => line.startsWith(DATA_PREFIX))
    .map((line) => line.slice(DATA_PREFIX.length).replace(/^\s+/, ""));
  const data = lines.join("\n");
  return data === "" ? null : data;
}

function parseEventData(data: string): unknown {
  try {
    return JSON.parse(data);
  } catch {
    throw new Error(`Invalid SSE JSON: ${data.slice(0, SHOWN_PAYLOAD_CHARS)}`);
  }
}

const WAITING = Symbol("waiting");

/** The next read of the body, and whether it had to wait for it (the page ran meanwhile). */
async function nextRead(reader: ReadableStreamDefaultReader<Uint8Array>) {
  const read = reader.read();
  const waited = (await Promise.race([read, WAITING])) === WAITING;
  return { ...(await read), waited };
}

/**
 * Reads the answer's body to its end and hands every event's value to onEvent,
 * one at a time in arrival order (a promise onEvent returns is not awaited).
 * Bytes after the last blank line are dropped. An abort of the request's signal
 * ends the read with the abort error: no event is handed over after it, also
 * none of a chunk already read.
 */
export async function readEventStream(answer: Response, onEvent: EventHandler, signal?: AbortSignal): Promise<void> {
  if (!answer.body) throw new Error("No response body");
  const reader = answer.body.getReader();
  const decoder = new TextDecoder("utf-8");
  let buffer = "";
  // Where the next search for an event end begins: text before it holds none.
  let searchFrom = 0;
  let ended = false;
  let sliceStart = performance.now();
  try {
    for (;;) {
      const { done, value, waited } = await nextRead(reader);
      signal?.throwIfAborted();
      // A read that waited let the page draw: the slice starts again with it.
      if (waited) sliceStart = performance.now();
      if (done) {
        ended = true;
        return;
      }
      buffer += decoder.decode(value, { stream: true });
      // Where the next event begins: the buffer is cut once per read, not once per event.
      let start = 0;
      let end = buffer.indexOf(EVENT_END, searchFrom);
      while (end !== -1) {
        if (performance.now() - sliceStart > SLICE_MS) {
          await nextTask();
          sliceStart = performance.now();
        }
        // An abort comes from another task (between two slices) or from a handler.
        signal?.throwIfAborted();
        const data = eventData(buffer.slice(start, end));
        start = end + EVENT_END.length;
        if (data !== null) onEvent(parseEventData(data));
        end = buffer.indexOf(EVENT_END, start);
      }
      buffer = buffer.slice(start);
      searchFrom = Math.max(0, buffer.length - (EVENT_END.length - 1));
    }
  } finally {
    // Reading stopped early (bad data, a failing handler): let the connection go.
    // Cancelling a body that already failed may itself fail, which changes nothing.
    if (!ended) reader.cancel().catch(() => undefined);
  }
}
