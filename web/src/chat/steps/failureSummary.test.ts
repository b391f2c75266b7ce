import { describe, expect, it } from "vitest";
import { NO_ERROR_DETAIL, summariseFailure } from "./failureSummary";

describe("summariseFailure", () => {
  it.each<[string, string, string]>([
    ["empty", "  \n ", NO_ERROR_DETAIL],
    ["a JSON error", '{"error":"权限不足","message":"x"}', "权限不足"],
    ["the first non-empty field", '{"error":"","message":"","detail":"缺少参数","stderr":"y"}', "缺少参数"],
    ["log lines before a JSON object", 'step 1\nstep 2\n{"error": "连接被拒绝"}', "连接被拒绝"],
    ["the last line with an error word", "building\nError: cannot find module 'x'\nnpm ERR! failed\ncleanup done", "npm ERR! failed"],
    ["case is ignored", "start\nfile NOT FOUND: a.txt\nbye", "file NOT FOUND: a.txt"],
    ["Chinese error words", "开始\n执行超时\n结束", "执行超时"],
    ["no error word: the last line", "one\ntwo  three\n", "two three"],
    ["colour codes are removed", "\u001b[31mTypeError: x is undefined\u001b[0m", "TypeError: x is undefined"],
    ["JSON without message fields is read as lines", '{"code": 1}', '{"code": 1}'],
  ])("%s", (_, text, expected) => {
    expect(summariseFailure(text)).toBe(expected);
  });

  it("cuts to 240 characters with …", () => {
    const summary = summariseFailure(`error ${"x".repeat(300)}`);
    expect(summary).toBe(`error ${"x".repeat(234)}…`);
  });

  it("takes a shorter limit", () => {
    expect(summariseFailure("failed badly", 6)).toBe("failed…");
  });
});
