import { describe, expect, it } from "vitest";
import { closeOpenFence, diffLineKind, finalAnswer, usageFigures } from "./runFiles";

const textEvent = (content: string) => ({ type: "work_codex_text", content });

describe("final answer", () => {
  it("is the last merged text, then the error messages", () => {
    const events = [
      textEvent("第一段"),
      { type: "work_codex_item", phase: "completed" },
      textEvent("结论"),
      textEvent("：完成 "),
      { type: "work_codex_error", msg: "网络抖动" },
      { type: "work_codex_error", msg: "  " },
    ];
    expect(finalAnswer(events)).toBe("结论：完成\n\n⚠ 网络抖动");
    expect(finalAnswer([])).toBe("");
  });

  it("is cut at 50,000 characters with a note", () => {
    const answer = finalAnswer([textEvent("x".repeat(50_001))]);
    expect(answer.endsWith("x\n\n…（结果过长，已截断前 50,000 字符）")).toBe(true);
    expect(answer.indexOf("\n")).toBe(50_000);
  });

  it.each([
    ["```js\ncode", "```js\ncode\n```"],
    ["```js\ncode\n```", "```js\ncode\n```"],
    ["text ``` inline", "text ``` inline"],
  ])("fences of %j", (input, expected) => expect(closeOpenFence(input)).toBe(expected));
});

describe("usage figures", () => {
  it.each([
    ["", []],
    ["not json", []],
    [
      JSON.stringify({ input_tokens: 1200, cached_input_tokens: 200, output_tokens: 300, cost_usd: 0.01234, num_turns: 2, duration_ms: 65000 }),
      [["Tokens", "1,500"], ["输入", "1,000"], ["缓存", "200"], ["输出", "300"], ["费用", "$0.0123"], ["轮次", "2"], ["耗时", "65.0s"]],
    ],
    [JSON.stringify({ input_tokens: 0, output_tokens: 0, cached_input_tokens: 0, cost_usd: "1" }), [["输入", "0"], ["输出", "0"]]],
  ])("%j", (json, figures) => expect(usageFigures(json)).toEqual(figures));
});

describe("diff lines", () => {
  it.each([
    ["@@ -1 +1 @@", "meta"],
    ["diff --git a b", "meta"],
    ["index 123..456", "meta"],
    ["+++ b/file", "meta"],
    ["--- a/file", "meta"],
    ["+new", "add"],
    ["-old", "del"],
    [" same", "context"],
  ])("%j is %s", (line, kind) => expect(diffLineKind(line)).toBe(kind));
});
