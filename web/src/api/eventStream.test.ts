import { describe, expect, it, vi } from "vitest";
import { readEventStream } from "./eventStream";
import { chunkedBody } from "./testing/fetchStub";

const encoded = new TextEncoder().encode('data: "你好"\n\n');
// "你" is three bytes starting at offset 7; cut after its first byte.
const insideCharacter = [encoded.slice(0, 8), encoded.slice(8)];

interface Case {
  name: string;
  chunks: ReadonlyArray<string | Uint8Array>;
  events: unknown[];
  error?: string;
}

const cases: Case[] = [
  { name: "one event in one chunk", chunks: ['data: {"a":1}\n\n'], events: [{ a: 1 }] },
  { name: "two events in one chunk", chunks: ["data: 1\n\ndata: 2\n\n"], events: [1, 2] },
  { name: "split inside the data prefix", chunks: ["da", 'ta: {"a":1}\n\n'], events: [{ a: 1 }] },
  { name: "split between the two line feeds", chunks: ["data: 1\n", "\ndata: 2\n\n"], events: [1, 2] },
  { name: "split inside a multi-byte character", chunks: insideCharacter, events: ["你好"] },
  { name: "several data lines are joined with line feeds", chunks: ["data: [1,\ndata: 2]\n\n"], events: [[1, 2]] },
  { name: "a data line break inside a JSON text", chunks: ['data: "a\ndata: b"\n\n'], events: [], error: 'Invalid SSE JSON: "a\nb"' },
  { name: "prefix without a blank, and tabs after it", chunks: ["data:1\n\ndata:\t 2\n\n"], events: [1, 2] },
  { name: "event, id and retry lines are ignored", chunks: ["event: x\nid: 7\nretry: 10\ndata: 1\n\n"], events: [1] },
  { name: "a comment-only event is skipped", chunks: [": ping\n\n", "data: 2\n\n"], events: [2] },
  { name: "events without data or with empty data are skipped", chunks: ["event: x\n\ndata:\n\ndata:   \n\n"], events: [] },
  { name: "CR LF pairs do not end an event", chunks: ["data: 1\r\n\r\ndata: 2\r\n\r\n"], events: [] },
  { name: "a CR LF event ends once two bare line feeds arrive", chunks: ["data: 1\r\n\r\n", "\n\n"], events: [1] },
  { name: "a trailing event without blank line is dropped", chunks: ["data: 1\n\ndata: 2\n"], events: [1] },
  { name: "text that is not JSON ends the stream", chunks: ["data: 1\n\ndata: hello\n\ndata: 3\n\n"], events: [1], error: "Invalid SSE JSON: hello" },
  { name: "an end marker that is not JSON", chunks: ["data: [DONE]\n\n"], events: [], error: "Invalid SSE JSON: [DONE]" },
  { name: "the error shows the first 160 characters", chunks: [`data: ${"x".repeat(200)}\n\n`], events: [], error: `Invalid SSE JSON: ${"x".repeat(160)}` },
];

async function collect(chunks: ReadonlyArray<string | Uint8Array>, failure?: unknown) {
  const events: unknown[] = [];
  const read = readEventStream(new Response(chunkedBody(chunks, failure)), (event) => void events.push(event));
  const error = await read.then(
    () => undefined,
    (reason: unknown) => reason,
  );
  return { events, error };
}

describe("readEventStream", () => {
  it.each(cases)("$name", async ({ chunks, events, error }) => {
    const outcome = await collect(chunks);
    expect(outcome.events).toEqual(events);
    if (error === undefined) expect(outcome.error).toBeUndefined();
    else expect(outcome.error).toEqual(new Error(error));
  });

  it("an answer without a body throws", async () => {
    await expect(readEventStream(new Response(null), () => {})).rejects.toThrow(new Error("No response body"));
  });

  it("an abort ends the read with the abort error, after the events before it", async () => {
    const abort = new DOMException("The operation was aborted.", "AbortError");
    const outcome = await collect(["data: 1\n\n", "data: 2"], abort);
    expect(outcome).toEqual({ events: [1], error: abort });
  });

  it("a backlog of events is handed over in slices with tasks between them, so the page can draw meanwhile", async () => {
    const chunks = Array.from({ length: 30 }, (_, index) => `data: ${index}\n\n`);
    const handledWhenTaskRan: number[] = [];
    let handled = 0;
    const tick = () =>
      setTimeout(() => {
        handledWhenTaskRan.push(handled);
        if (handled < chunks.length) tick();
      }, 0);
    tick();
    await readEventStream(new Response(chunkedBody(chunks)), () => {
      // Each event costs the page a few milliseconds, as a slow engine's render does.
      for (const started = performance.now(); performance.now() - started < 3; );
      handled += 1;
    });
    expect(handled).toBe(chunks.length);
    // Tasks ran while events were still waiting, not only once all of them were handled.
    expect(handledWhenTaskRan.filter((count) => count > 0 && count < chunks.length).length).toBeGreaterThan(1);
  });

  it("an abort while a backlog is handed over in slices ends the read: no event of the chunk comes after it", async () => {
    // One chunk of many events and a body that stays open, as a backlog of a running answer.
    const chunk = Array.from({ length: 40 }, (_, index) => `data: ${index}\n\n`).join("");
    const controller = new AbortController();
    // As a fetch's body: the abort fails it.
    const body = new ReadableStream<Uint8Array>({
      start: (stream) => {
        stream.enqueue(new TextEncoder().encode(chunk));
        controller.signal.addEventListener("abort", () => stream.error(controller.signal.reason));
      },
    });
    // The user opens another conversation: a task of its own, which runs between two slices.
    setTimeout(() => controller.abort(), 0);
    let handled = 0;
    let afterAbort = 0;
    const outcome = await readEventStream(
      new Response(body),
      () => {
        if (controller.signal.aborted) afterAbort += 1;
        for (const started = performance.now(); performance.now() - started < 3; );
        handled += 1;
      },
      controller.signal,
    ).catch((error: unknown) => error);
    expect(outcome).toMatchObject({ name: "AbortError" });
    expect(handled).toBeLessThan(40);
    expect(afterAbort).toBe(0);
  });

  it("the events of a chunk that had to be waited for are handed over at once, without a task before them", async () => {
    const encoder = new TextEncoder();
    const order: string[] = [];
    let sent = 0;
    const body = new ReadableStream<Uint8Array>({
      pull: (controller) =>
        new Promise<void>((pulled) =>
          // The second chunk comes long after the first: longer than a slice.
          setTimeout(() => {
            sent += 1;
            if (sent > 2) controller.close();
            else controller.enqueue(encoder.encode(`data: ${sent}\n\n`));
            // A task queued right after the chunk came: it runs after the chunk's events unless the reader yields first.
            const { port1, port2 } = new MessageChannel();
            port1.onmessage = () => {
              port1.close();
              order.push(`task after ${sent}`);
            };
            port2.postMessage(null);
            pulled();
          }, sent === 0 ? 0 : 40),
        ),
    });
    await readEventStream(new Response(body), (event) => void order.push(`event ${String(event)}`));
    expect(order.slice(0, 4)).toEqual(["event 1", "task after 1", "event 2", "task after 2"]);
  });

  it("a backlog is read to its end while the page's timers are held, as under a test clock", async () => {
    // The page's timers only: the stream itself runs on the engine's own queues.
    vi.useFakeTimers({ toFake: ["setTimeout", "clearTimeout", "setInterval", "clearInterval"] });
    try {
      let handled = 0;
      const chunks = Array.from({ length: 10 }, (_, index) => `data: ${index}\n\n`);
      await readEventStream(new Response(chunkedBody(chunks)), () => {
        for (const started = performance.now(); performance.now() - started < 5; );
        handled += 1;
      });
      expect(handled).toBe(chunks.length);
    } finally {
      vi.useRealTimers();
    }
  });

  it("a promise returned by the handler is not awaited", async () => {
    const events: unknown[] = [];
    const pending = new Promise<void>(() => {});
    await readEventStream(new Response(chunkedBody(["data: 1\n\ndata: 2\n\n"])), (event) => {
      events.push(event);
      return pending;
    });
    expect(events).toEqual([1, 2]);
  });

  it("a handler that throws ends the read with its error and lets the body go", async () => {
    let cancelled = false;
    const body = new ReadableStream<Uint8Array>({
      start: (controller) => controller.enqueue(new TextEncoder().encode("data: 1\n\ndata: 2\n\n")),
      cancel: () => void (cancelled = true),
    });
    const failure = new Error("handler failed");
    await expect(
      readEventStream(new Response(body), () => {
        throw failure;
      }),
    ).rejects.toBe(failure);
    expect(cancelled).toBe(true);
  });
});
