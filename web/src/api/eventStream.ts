// Reader of the server's event streams on an ordinary request: events end with a
// blank line (two line feeds, carriage returns are not accepted), only "data:"
// lines count, and each event's data is one JSON value.

const EVENT_END = "\n\n";
const DATA_PREFIX = "data:";
const SHOWN_PAYLOAD_CHARS = 160;

export type EventHandler = (event: unknown) => void;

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

/**
 * Reads the answer's body to its end and hands every event's value to onEvent,
 * one at a time in arrival order (a promise onEvent returns is not awaited).
 * Bytes after the last blank line are dropped. An abort of the request ends the
 * read with the abort error.
 */
export async function readEventStream(answer: Response, onEvent: EventHandler): Promise<void> {
  if (!answer.body) throw new Error("No response body");
  const reader = answer.body.getReader();
  const decoder = new TextDecoder("utf-8");
  let buffer = "";
  // Where the next search for an event end begins: text before it holds none.
  let searchFrom = 0;
  let ended = false;
  try {
    for (;;) {
      const { done, value } = await reader.read();
      if (done) {
        ended = true;
        return;
      }
      buffer += decoder.decode(value, { stream: true });
      let end = buffer.indexOf(EVENT_END, searchFrom);
      while (end !== -1) {
        const data = eventData(buffer.slice(0, end));
        buffer = buffer.slice(end + EVENT_END.length);
        if (data !== null) onEvent(parseEventData(data));
        end = buffer.indexOf(EVENT_END);
      }
      searchFrom = Math.max(0, buffer.length - (EVENT_END.length - 1));
    }
  } finally {
    // Reading stopped early (bad data, a failing handler): let the connection go.
    // Cancelling a body that already failed may itself fail, which changes nothing.
    if (!ended) reader.cancel().catch(() => undefined);
  }
}
