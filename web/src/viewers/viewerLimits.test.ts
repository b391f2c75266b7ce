import { BookOpen, Braces, File, FileCode, FileImage, FileJson, FileSpreadsheet, FileTerminal, FileText, Presentation, Settings2 } from "lucide-react";
import { describe, expect, it } from "vitest";
import { fileNameIcon, fileTypeIcon } from "./FileTypeIcon";
import { clampZoom, fitZoom, MAX_ZOOM, MIN_ZOOM, wheelZoom } from "./imageZoom";
import { LINE_NUMBER_LIMIT, lineNumbersOf } from "./lineNumbers";
import { cutMarkdown, highlightsCode, MARKDOWN_MAX_CHARS, MARKDOWN_MAX_LINES } from "./markdownCut";

const lines = (count: number, line = "l") => Array.from({ length: count }, () => line).join("\n");

describe("line numbers", () => {
  it.each([
    [LINE_NUMBER_LIMIT, true],
    [LINE_NUMBER_LIMIT + 1, false],
    [7_000, false],
  ])("%i lines: shown %s", (count, shown) => {
    const numbers = lineNumbersOf(lines(count));
    expect(numbers !== null).toBe(shown);
    if (numbers) expect(numbers.split("\n")).toHaveLength(count);
  });

  it("does not count the final line break as a line", () => {
    expect(lineNumbersOf("a\nb\n")).toBe("1\n2");
  });
});

describe("Markdown cut", () => {
  it.each([
    ["3,000 short lines", lines(3_000), MARKDOWN_MAX_LINES, true],
    ["2,000 lines and a final break", `${lines(2_000)}\n`, MARKDOWN_MAX_LINES, false],
    ["a few lines", lines(5), 5, false],
  ])("%s", (_, text, shownLines, cut) => {
    const result = cutMarkdown(text);
    expect(result.text.split("\n")).toHaveLength(shownLines);
    expect(result.cut).toBe(cut);
  });

  it("cuts by characters before lines", () => {
    const result = cutMarkdown("a".repeat(MARKDOWN_MAX_CHARS + 10));
    expect(result).toEqual({ text: "a".repeat(MARKDOWN_MAX_CHARS), cut: true });
  });

  it("highlights code blocks only in a short text with a fence", () => {
    expect(highlightsCode("```py\nx\n```")).toBe(true);
    expect(highlightsCode("no fence")).toBe(false);
    expect(highlightsCode(`\`\`\`\n${"x".repeat(60_000)}\n\`\`\``)).toBe(false);
  });
});

describe("image zoom", () => {
  it("never goes below 10 % or above 800 %", () => {
    expect(clampZoom(0.1 - 0.2)).toBe(MIN_ZOOM);
    expect(clampZoom(7.9 + 0.2)).toBe(MAX_ZOOM);
    expect(clampZoom(1.2)).toBe(1.2);
  });

  it("zooms by the wheel against deltaY and fits without enlarging", () => {
    expect(wheelZoom(1, -100)).toBeCloseTo(1.2);
    expect(wheelZoom(1, 10_000)).toBe(MIN_ZOOM);
    expect(wheelZoom(7, -10_000)).toBe(MAX_ZOOM);
    expect(fitZoom({ width: 2000, height: 1000 }, { width: 500, height: 500 })).toBe(0.25);
    expect(fitZoom({ width: 100, height: 100 }, { width: 500, height: 500 })).toBe(1);
  });
});

describe("type icons", () => {
  it.each([
    ["image", "png", FileImage],
    ["html", "html", FileCode],
    ["markdown", "md", FileText],
    ["pdf", "pdf", FileText],
    ["code", "json", FileJson],
    ["code", "csv", FileSpreadsheet],
    ["code", "ps1", FileTerminal],
    ["code", "py", FileCode],
    [null, "zip", File],
  ] as const)("%s .%s", (type, extension, icon) => {
    expect(fileTypeIcon(type, extension)).toBe(icon);
  });
});

describe("icons by name", () => {
  it.each([
    ["报表.XLSX", FileSpreadsheet],
    ["data.csv", FileSpreadsheet],
    ["deck.ppsm", Presentation],
    ["book.epub", BookOpen],
    ["config.yaml", Braces],
    [".env", Settings2],
    ["repo/.gitignore", Settings2],
    ["main.rs", FileCode],
    ["notes.md", FileText],
    ["report.pdf", FileText],
    ["README", FileText],
  ] as const)("%s", (name, icon) => {
    expect(fileNameIcon(name)).toBe(icon);
  });
});
