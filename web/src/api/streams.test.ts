import { afterEach, describe, expect, it, vi } from "vitest";
import { apiClient } from "./client";
import { streamChat, streamPolish, streamScheduleRun, streamThreadReconnect, streamWorkEvents } from "./streams";
import { chunkedBody, stubFetch } from "./testing/fetchStub";

afterEach(() => vi.unstubAllGlobals());

const streamAnswer = (...chunks: string[]) => new Response(chunkedBody(chunks), { status: 200 });
const events = 'data: {"type":"turn_start","num":1}\n\n: ping\n\ndata: {"type":"text","content":"你"}\n\ndata: {"type":"stream_end"}\n\n';
const delivered = [{ type: "turn_start", num: 1 }, { type: "text", content: "你" }, { type: "stream_end" }];

const streams: Array<[string, (onEvent: (event: unknown) => void) => Promise<void>]> = [
  ["streamChat", (onEvent) => streamChat({ thread_id: "t", message: "m" }, onEvent)],
  ["streamThreadReconnect", (onEvent) => streamThreadReconnect("t", onEvent)],
  ["streamScheduleRun", (onEvent) => streamScheduleRun("s", onEvent)],
  ["streamWorkEvents", (onEvent) => streamWorkEvents({}, onEvent)],
  ["skills.githubImportStream", (onEvent) => apiClient.skills.githubImportStream([], onEvent)],
];

describe("stream calls", () => {
  it.each(streams)("%s delivers every event in order", async (_, run) => {
    stubFetch(() => streamAnswer(events.slice(0, 20), events.slice(20)));
    const seen: unknown[] = [];
    await run((event) => seen.push(event));
    expect(seen).toEqual(delivered);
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
