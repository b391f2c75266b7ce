import { describe, expect, it } from "vitest";
import { answerInResult } from "./answeredForm";
import { applyEvents } from "./applyEvents";
import { finishAnswer, isEmptyAnswer } from "./finishAnswer";
import { ev, placeholder } from "./answerFixtures";

describe("finishAnswer", () => {
  it("leaves nothing running and marks unfinished images", () => {
    const live = applyEvents(placeholder(), [
      ev("reasoning_start"),
      ev("tool_start", { id: "a", name: "grep", args: {} }),
      ev("tool_start", { id: "b", name: "grep", args: {} }),
      ev("tool_end", { id: "b", name: "grep", result: "", is_error: false }),
      ev("image_start", { id: "i1" }),
      ev("image_start", { id: "i2" }),
      ev("image_error", { id: "i2", error: "quota" }),
    ]);
    const done = finishAnswer(live);
    expect(done.streaming).toBe(false);
    expect(done.turns[0]!.textDone).toBe(true);
    expect(done.turns[0]!.steps.map((step) => step.state)).toEqual(["done", "interrupted", "done"]);
    expect(done.turns[0]!.images.map((image) => [image.status, image.error])).toEqual([
      ["error", "生成中断"],
      ["error", "quota"],
    ]);
  });

  it.each([
    [[], true],
    [[ev("turn_start", { num: 1 }), ev("image_start", { id: "i" })], true],
    [[ev("text", { content: "x" })], false],
    [[ev("error", { msg: "x" })], false],
  ])("empty answer after %j: %s", (events, empty) => {
    expect(isEmptyAnswer(applyEvents(placeholder(), events))).toBe(empty);
  });
});

describe("answerInResult", () => {
  it.each([
    ["问题已发出\n用户回答: 好的", "好的"],
    ["用户选择： A、B", "A、B"],
    ["用户回答:好的", null],
    ["用户说: 好的", null],
    ["nothing", null],
  ])("%s", (result, answer) => {
    expect(answerInResult(result)).toBe(answer);
  });
});
