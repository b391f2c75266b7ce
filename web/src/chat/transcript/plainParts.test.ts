import { describe, expect, it } from "vitest";
import { plainTextOf, UNSUPPORTED_TEXT } from "./plainParts";

describe("plainTextOf", () => {
  it("writes each kind of part as text", () => {
    expect(
      plainTextOf([
        { type: "text", text: "答案" },
        { type: "tool-call", toolCallId: "1", toolName: "__processed__", args: {} },
        { type: "image", image: "data:", filename: "a.png" },
        { type: "image", image: "data:" },
      ]),
    ).toBe("答案\n\n[工具调用: __processed__]\n\n[图片: a.png]\n\n[图片: image]");
  });

  it("says so when nothing is left", () => {
    expect(plainTextOf([{ type: "text", text: "" }])).toBe(UNSUPPORTED_TEXT);
  });
});
