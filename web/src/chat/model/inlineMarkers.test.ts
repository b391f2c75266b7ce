import { describe, expect, it } from "vitest";
import { resolveMarkerPath, splitInlineBlocks } from "./inlineMarkers";

const ARTIFACTS = ["/w/charts/sales.html", "/w/a/dup.html", "/w/b/dup.html", "/w/r.infographic"];

describe("resolveMarkerPath", () => {
  it.each<[string, "visualization" | "infographic", string | null]>([
    ["/w/charts/sales.html", "visualization", "/w/charts/sales.html"],
    ["/charts/sales.html", "visualization", null],
    ["charts/sales.html", "visualization", "/w/charts/sales.html"],
    ["sales.html", "visualization", "/w/charts/sales.html"],
    ["dup.html", "visualization", null],
    ["a/dup.html", "visualization", "/w/a/dup.html"],
    ["../charts/sales.html", "visualization", null],
    ["sales.htm", "visualization", null],
    ["r.infographic", "infographic", "/w/r.infographic"],
    ["r.infographic", "visualization", null],
    ["  ", "visualization", null],
  ])("%s as %s", (value, kind, expected) => {
    expect(resolveMarkerPath(value, kind, ARTIFACTS)).toBe(expected);
  });
});

describe("splitInlineBlocks", () => {
  it("cuts text around markers in every quoting form", () => {
    const text = 'Intro\n::codex-inline-vis{file="sales.html"}\nMiddle\n  ::codex-inline-infographic{file=\'r.infographic\'}  \nEnd';
    expect(splitInlineBlocks(text, ARTIFACTS)).toEqual([
      { kind: "text", text: "Intro" },
      { kind: "visualization", path: "/w/charts/sales.html" },
      { kind: "text", text: "Middle" },
      { kind: "infographic", path: "/w/r.infographic" },
      { kind: "text", text: "End" },
    ]);
  });

  it("takes the fence around a marker with it and merges text around a dropped marker", () => {
    const text = "A\n```\n::codex-inline-vis{file=sales.html}\n```\nB\n::codex-inline-vis{file=dup.html}\n\n\n\nC";
    expect(splitInlineBlocks(text, ARTIFACTS)).toEqual([
      { kind: "text", text: "A" },
      { kind: "visualization", path: "/w/charts/sales.html" },
      { kind: "text", text: "B\n\nC" },
    ]);
  });

  it("ignores a marker that is not a line of its own", () => {
    const text = "see ::codex-inline-vis{file=sales.html} here";
    expect(splitInlineBlocks(text, ARTIFACTS)).toEqual([{ kind: "text", text }]);
  });
});

describe("text cleaning", () => {
  it.each([
    ["A\n```\n\n```\nB", "A\nB"],
    ["```ts\nx\n```\n\n```mermaid\ngraph TD\n```", "```ts\nx\n```\n\n```mermaid\ngraph TD\n```"],
    ["```\nx\n```\n\n```\ny\n```", "```\nx\n```\n\n```\ny\n```"],
    ["open ```\n\n\n\nstill open", "open ```\n\nstill open"],
  ])("%j", (text, cleaned) => {
    expect(splitInlineBlocks(text, [])).toEqual([{ kind: "text", text: cleaned }]);
  });
});
