import { describe, expect, it } from "vitest";
import { formatElapsed } from "./elapsed";
import { diffLanguageOf, languageBadge } from "./diffLanguage";
import { hiddenLinesNotice, markdownHead, outputTail, textTail } from "./outputTail";
import { patchStats } from "../../shared/patchStats";
import { nextTypedLength, previewSource } from "./typing";

describe("formatElapsed", () => {
  it.each<[number | null, string]>([
    [null, ""],
    [500, ""],
    [999, ""],
    [1000, "1s"],
    [59_900, "59s"],
    [60_000, "1m"],
    [65_000, "1m 5s"],
    [120_000, "2m"],
    [3_600_000, "1h"],
    [3_602_000, "1h 2s"],
    [3_725_000, "1h 2m 5s"],
  ])("%s ms is %j", (ms, expected) => {
    expect(formatElapsed(ms)).toBe(expected);
  });
});

describe("patchStats", () => {
  it.each<[string | null, ReturnType<typeof patchStats>]>([
    [null, null],
    ["--- a/x\n+++ b/x\n@@ -1 +1 @@\n", null],
    ["--- a/x\n+++ b/x\n@@ -1,2 +1,3 @@\n a\n-b\n+c\n+d\n", { add: 2, del: 1 }],
  ])("%j", (patch, expected) => {
    expect(patchStats(patch)).toEqual(expected);
  });
});

describe("outputTail", () => {
  it("keeps the last 120 of 500 lines and tells how many were hidden", () => {
    const output = Array.from({ length: 500 }, (_, i) => `line ${i + 1}`).join("\n");
    const tail = outputTail(output);
    expect(tail.hiddenLines).toBe(380);
    expect(tail.text.split("\n")[0]).toBe("line 381");
    expect(hiddenLinesNotice(tail.hiddenLines)).toBe("已隐藏前 380 行");
  });

  it("keeps at most the last 24,000 characters", () => {
    const output = `${"a".repeat(30_000)}\nend`;
    const tail = outputTail(output);
    expect(tail.text.length).toBe(24_000);
    expect(tail.text.endsWith("\nend")).toBe(true);
    expect(tail.hiddenLines).toBe(0);
  });

  it("leaves a short output as it is", () => {
    expect(outputTail("a\nb")).toEqual({ text: "a\nb", hiddenLines: 0 });
  });

  it.each<[string, number, string]>([
    ["abcdef", 10, "abcdef"],
    ["abcdef", 3, "…def"],
  ])("textTail(%j, %d)", (text, max, expected) => {
    expect(textTail(text, max)).toBe(expected);
  });

  it("cuts Markdown after 12,000 characters with an empty line and …", () => {
    expect(markdownHead("x".repeat(12_001))).toBe(`${"x".repeat(12_000)}\n\n…`);
    expect(markdownHead("short")).toBe("short");
  });
});

describe("diff language", () => {
  it.each<[string, string, string]>([
    ["/w/a.ts", "typescript", "TypeScript"],
    ["/w/A.TSX", "tsx", "TSX"],
    ["b.js", "javascript", "JavaScript"],
    ["c.py", "python", "Python"],
    ["d.rs", "rust", "Rust"],
    ["e.go", "go", "Go"],
    ["f.md", "markdown", "Markdown"],
    ["g.json", "json", "JSON"],
    ["h.yml", "yaml", "YAML"],
    ["i.yaml", "yaml", "YAML"],
    ["j.html", "html", "HTML"],
    ["k.css", "css", "CSS"],
    ["Makefile", "text", "Plain Text"],
    [".env", "text", "Plain Text"],
  ])("%s colours as %s with the badge %s", (path, language, badge) => {
    expect(diffLanguageOf(path)).toBe(language);
    expect(languageBadge(language)).toBe(badge);
  });

  it("names other languages in capitals", () => {
    expect(languageBadge("kotlin")).toBe("KOTLIN");
    expect(languageBadge("bash")).toBe("Bash");
  });
});

describe("typing", () => {
  it.each<[number, number, number]>([
    [0, 10, 1],
    [0, 28, 1],
    [0, 29, 2],
    [0, 1000, 12],
    [990, 1000, 991],
    [50, 20, 20],
    [20, 20, 20],
  ])("from %d towards %d shows %d", (shown, real, expected) => {
    expect(nextTypedLength(shown, real)).toBe(expected);
  });

  it("types out the last 16,000 characters", () => {
    expect(previewSource(`${"a".repeat(10)}${"b".repeat(16_000)}`)).toBe("b".repeat(16_000));
  });
});
