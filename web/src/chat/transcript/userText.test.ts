import { describe, expect, it } from "vitest";
import { splitUserText } from "./userText";

describe("splitUserText", () => {
  it.each([
    ["> one\n> two\n\nthree", { quote: ["one", "two"], body: "three" }],
    ["> a\n> b\n> c\n> d\nrest", { quote: ["a", "b", "c"], body: "rest" }],
    ["plain\n> not a quote", { quote: [], body: "plain\n> not a quote" }],
    ["\n\nkeeps leading blank lines", { quote: [], body: "\n\nkeeps leading blank lines" }],
  ])("%j", (content, expected) => {
    expect(splitUserText(content)).toEqual(expected);
  });
});
