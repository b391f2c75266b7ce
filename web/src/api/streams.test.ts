import { afterEach, describe, expect, it, vi } from "vitest";
import { apiClient } from "./client";
import { streamChat, streamPolish, streamScheduleRun, streamThreadReconnect, streamWorkEvents } from "./streams";
import { chunkedBody, stubFetch } from "./testing/fetchStub";

afterEach(() => vi.unstubAllGlobals());

const streamAnswer = (...chunks: string[]) => new Response(chunkedBody(chunks), { status: 200 });
const events = 'data: {"type":"turn_start","num":1}\n\n: ping\n\ndata: {"type":"text","content":"你"}\n\ndata: {"type":"stream_end"}\n\n';
const delivered = [{ type: "turn_start", num: 1 }, { type: "text", content: "你" }, { type: "stream_end" }];

const streams: Array<[string, (onEvent: (event: unknown) => void, signal?: AbortSignal) => Promise<void>]> = [
  ["streamChat", (onEvent, signal) => streamChat({ thread_id: "t", message: "m" }, onEvent, signal)],
  ["streamThreadReconnect", (onEvent, signal) => streamThreadReconnect("t", onEvent, signal)],
  ["streamScheduleRun", (onEvent, signal) => streamScheduleRun("s", onEvent, signal)],
  ["streamWorkEvents", (onEvent, signal) => streamWorkEvents({}, onEvent, signal)],
  ["skills.githubImportStream", (onEvent, signal) => apiClient.skills.githubImportStream([], onEvent, signal)],
  ["streamPolish", (onEvent, signal) => streamPolish("x", onEvent, signal)],
];

describe("stream calls", () => {
  it.each(streams.slice(0, -1))("%s delivers every event in order", async (_, run) => {
    stubFetch(() => streamAnswer(events.slice(0, 20), events.slice(20)));
    const seen: unknown[] = [];
    await run((event) => seen.push(event));
    expect(seen).toEqual(delivered);
  });

  it.each(streams)("%s hands over nothing once its signal is aborted, also of a chunk already read", async (_, run) => {
    // The stand-in fetch leaves the body readable after the abort: only the reader can stop at it.
    stubFetch(() => streamAnswer('data: {"type":"delta","text":"1"}\n\ndata: {"type":"delta","text":"2"}\n\n'));
    const controller = new AbortController();
    let handled = 0;
    const outcome = await run(() => {
      handled += 1;
      controller.abort();
    }, controller.signal).catch((error: unknown) => error);
    expect(handled).toBe(1);
    expect(outcome).toMatchObject({ name: "AbortError" });
  });
});

describe("streamPolish", () => {
  async function polish(...chunks: string[]) {
    stubFetch(() => streamAnswer(...chunks));
    const pieces: string[] = [];
    const outcome = await streamPolish("x", (piece) => pieces.push(piece)).then(
      () => "done",
      (error: Error) => error.message,
    );
    return { pieces, outcome };
  }

  it("passes text deltas on and ignores other events", async () => {
    expect(
      await polish('data: {"type":"delta","text":"改"}\n\ndata: {"type":"delta","text":5}\n\ndata: {"type":"done"}\n\n', 'data: ["x"]\n\ndata: {"type":"delta","text":"好"}\n\n'),
    ).toEqual({ pieces: ["改", "好"], outcome: "done" });
  });

  it("throws the last reported error once the stream has ended", async () => {
    expect(
      await polish('data: {"type":"error","message":"第一"}\n\ndata: {"type":"delta","text":"a"}\n\ndata: {"type":"error","message":"第二"}\n\n'),
    ).toEqual({ pieces: ["a"], outcome: "第二" });
  });

  it("an error without a message reads 润色失败", async () => {
    expect(await polish('data: {"type":"error"}\n\n')).toEqual({ pieces: [], outcome: "润色失败" });
  });
});
