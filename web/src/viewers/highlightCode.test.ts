import hljs from "highlight.js/lib/common";
import { describe, expect, it, vi } from "vitest";
import { codeLanguageOf } from "./codeLanguage";
import { createHighlightCache, HIGHLIGHT_MAX_CHARS, highlightedHtml } from "./highlightCode";

describe("language and highlighting", () => {
  it.each([
    ["/w/run.ps1", "powershell", false],
    ["/w/run.bat", "dos", false],
    ["/w/main.py", "python", true],
    ["/w/App.TSX", "typescript", true],
    ["/w/site.htm", "xml", true],
    ["/w/build.log", "plaintext", false],
    ["/w/Makefile", "plaintext", false],
  ])("%s is %s (highlighted: %s)", (path, language, highlighted) => {
    expect(codeLanguageOf(path)).toBe(language);
    const html = highlightedHtml(hljs, 'if x < 1: print("<b>")', codeLanguageOf(path));
    expect(html.includes("hljs-")).toBe(highlighted);
    expect(html).not.toContain("<b>");
  });

  it("does not highlight a text above the limit", () => {
    const long = "x = 1\n".repeat(HIGHLIGHT_MAX_CHARS / 6 + 1);
    expect(highlightedHtml(hljs, long, "python")).not.toContain("hljs-");
  });

  it("reuses a result only for the identical text", () => {
    const highlight = vi.spyOn(hljs, "highlight");
    const cached = createHighlightCache();
    const key = { path: "/a.py", revision: 0, language: "python" };
    const first = cached(hljs, key, "x = 1");
    expect(cached(hljs, key, "x = 1")).toBe(first);
    expect(highlight).toHaveBeenCalledTimes(1);
    cached(hljs, key, "x = 2");
    expect(highlight).toHaveBeenCalledTimes(2);
    highlight.mockRestore();
  });
});
