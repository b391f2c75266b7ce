import { describe, expect, it } from "vitest";
import { createEventDispatcher, type QueuedEvent } from "./eventDispatcher";
import { ev } from "./answerFixtures";
import type { ChatEvent } from "./events";
import { mergeNeighbours } from "./mergeEvents";

function harness() {
  const applied: Array<[string, ChatEvent[]]> = [];
  const batches: QueuedEvent[][] = [];
  const errors: string[] = [];
  const frames: Array<() => void> = [];
  const dispatcher = createEventDispatcher({
    apply: (id, events) => applied.push([id, events]),
    afterApply: (batch) => batches.push(batch),
    onError: (id) => errors.push(id),
    schedule: (flush) => frames.push(flush),
  });
  const runFrame = () => frames.shift()?.();
  return { dispatcher, applied, batches, errors, frames, runFrame };
}

describe("mergeNeighbours", () => {
  it.each<[string, ChatEvent[], ChatEvent[]]>([
    ["texts join", [ev("text", { content: "a" }), ev("text", { content: "b" })], [ev("text", { content: "ab" })]],
    [
      "a replacing text is not folded into the one before, but takes the ones after",
      [ev("text", { content: "a" }), ev("text", { content: "R", replace: true }), ev("text", { content: "b" })],
      [ev("text", { content: "a" }), ev("text", { content: "Rb", replace: true })],
    ],
    ["reasoning joins", [ev("reasoning", { content: "x" }), ev("reasoning", { content: "y" })], [ev("reasoning", { content: "xy" })]],
    [
      "outputs of one call join, of two calls stay apart",
      [ev("tool_output", { id: "a", chunk: "1" }), ev("tool_output", { id: "a", chunk: "2" }), ev("tool_output", { id: "b", chunk: "3" })],
      [ev("tool_output", { id: "a", chunk: "12" }), ev("tool_output", { id: "b", chunk: "3" })],
    ],
    [
      "another event in between stops the merge",
      [ev("text", { content: "a" }), ev("reasoning", { content: "r" }), ev("text", { content: "b" })],
      [ev("text", { content: "a" }), ev("reasoning", { content: "r" }), ev("text", { content: "b" })],
    ],
  ])("%s", (_name, input, expected) => {
    expect(mergeNeighbours(input)).toEqual(expected);
  });
});

describe("createEventDispatcher", () => {
  it("applies one merged batch per message per frame", () => {
    const h = harness();
    h.dispatcher.dispatch("m1", ev("text", { content: "a" }));
    h.dispatcher.dispatch("m2", ev("text", { content: "x" }));
    h.dispatcher.dispatch("m1", ev("text", { content: "b" }));
    expect(h.frames).toHaveLength(1);
    expect(h.applied).toEqual([]);
    h.runFrame();
    expect(h.applied).toEqual([
      ["m1", [ev("text", { content: "ab" })]],
      ["m2", [ev("text", { content: "x" })]],
    ]);
    expect(h.batches[0]!.map((entry) => entry.messageId)).toEqual(["m1", "m2", "m1"]);
  });

  it("reports an error event at once", () => {
    const h = harness();
    h.dispatcher.dispatch("m1", ev("error", { msg: "x" }));
    expect(h.errors).toEqual(["m1"]);
    expect(h.applied).toEqual([]);
  });

  it("holds a replay back until it has caught up, then applies it in one batch", () => {
    const h = harness();
    h.dispatcher.holdBack("m1");
    h.dispatcher.dispatch("m1", ev("text", { content: "a" }));
    h.dispatcher.dispatch("m1", ev("text", { content: "b" }));
    expect(h.frames).toHaveLength(0);
    h.dispatcher.dispatch("m1", ev("replay_caught_up"));
    expect(h.applied).toEqual([["m1", [ev("text", { content: "ab" })]]]);
    h.dispatcher.dispatch("m1", ev("text", { content: "c" }));
    expect(h.frames).toHaveLength(1);
    h.runFrame();
    expect(h.applied[1]).toEqual(["m1", [ev("text", { content: "c" })]]);
  });

  it("applies held events at a flush another message caused", () => {
    const h = harness();
    h.dispatcher.holdBack("m1");
    h.dispatcher.dispatch("m1", ev("text", { content: "a" }));
    h.dispatcher.dispatch("m2", ev("text", { content: "x" }));
    h.runFrame();
    expect(h.applied.map(([id]) => id)).toEqual(["m1", "m2"]);
  });
});
