import { describe, expect, it } from "vitest";
import { detectTrigger, type Trigger } from "./triggers";

describe("detectTrigger", () => {
  it.each<[string, Trigger | null]>([
    ["@", { kind: "mention", query: "", start: 0 }],
    ["@src/ma", { kind: "mention", query: "src/ma", start: 0 }],
    ["看看 @read", { kind: "mention", query: "read", start: 3 }],
    ["line\n@a", { kind: "mention", query: "a", start: 5 }],
    ["看看 ＠文档", { kind: "mention", query: "文档", start: 3 }],
    ["＠", { kind: "mention", query: "", start: 0 }],
    ["mail@host", null],
    ["文字＠x", null],
    ["@a b", null],
    ["@a@b", null],
    ["/", { kind: "command", query: "", start: 0 }],
    ["/go", { kind: "command", query: "go", start: 0 }],
    ["先 /goal", { kind: "command", query: "goal", start: 2 }],
    ["／go", { kind: "command", query: "go", start: 0 }],
    ["/Goal", null],
    ["/go1", null],
    ["a/go", null],
    ["/goal ", null],
    ["src/", null],
    ["", null],
    ["plain text", null],
  ])("%j", (text, expected) => {
    expect(detectTrigger(text)).toEqual(expected);
  });
});
