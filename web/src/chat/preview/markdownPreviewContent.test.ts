import { describe, expect, it } from "vitest";
import { markdownPreviewContent } from "./markdownPreviewContent";

const table = (rows: number) => ["| a | b |", "| --- | --- |", ...Array.from({ length: rows }, (_, i) => `| ${i} | x |`)].join("\n");

describe("markdown preview content", () => {
  it("a short text is shown whole and is cheap", () => {
    expect(markdownPreviewContent("# 标题\n\n正文")).toEqual({
      expensive: false,
      source: "# 标题\n\n正文",
      sourceTruncated: false,
      previewContent: "# 标题\n\n正文",
      tableLimited: false,
      truncated: false,
    });
  });

  it("a 200-row sheet is expensive and previews 80 table lines", () => {
    const preview = markdownPreviewContent(`## 表\n\n${table(200)}`);
    expect(preview.expensive).toBe(true);
    expect(preview.sourceTruncated).toBe(false);
    expect(preview.tableLimited).toBe(true);
    expect(preview.truncated).toBe(true);
    expect(preview.previewContent.split("\n").filter((line) => line.includes("|"))).toHaveLength(80);
    expect(preview.previewContent.startsWith("## 表\n\n| a | b |")).toBe(true);
  });

  it.each([
    ["80 table lines", table(78), false, false],
    ["81 lines with a bar", table(79), true, true],
  ])("%s: expensive %s, table limited %s", (_, text, expensive, limited) => {
    const preview = markdownPreviewContent(text);
    expect(preview.expensive).toBe(expensive);
    expect(preview.tableLimited).toBe(limited);
  });

  it.each([
    ["over 60,000 characters", "字".repeat(60_001), 60_000, 1, false],
    ["over 120,000 characters", "字".repeat(120_001), 60_000, 1, true],
    ["over 800 lines", "行\n".repeat(900), 1_599, 800, false],
  ])("%s is cut", (_, text, characters, lines, expensive) => {
    const preview = markdownPreviewContent(text);
    expect(preview.source.length).toBe(characters);
    expect(preview.source.split("\n")).toHaveLength(lines);
    expect(preview.sourceTruncated).toBe(true);
    expect(preview.truncated).toBe(true);
    expect(preview.expensive).toBe(expensive);
  });
});
