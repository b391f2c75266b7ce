import { describe, expect, it } from "vitest";
import { readSops, sopFacts } from "./sopModel";

describe("sopFacts", () => {
  const noon = new Date(2026, 2, 5, 12).getTime() / 1000;
  it.each([
    [1536, "1.5 KB · 2026-03-05"],
    [0, "0.0 KB · 2026-03-05"],
    [1024 * 1024, "1024.0 KB · 2026-03-05"],
  ])("%d bytes read %s", (size, text) => {
    expect(sopFacts({ size, mtime: noon })).toBe(text);
  });
});

describe("readSops", () => {
  it("falls back to the name for a missing title and drops entries without a name", () => {
    expect(readSops([{ name: "deploy", size: 10, mtime: 1 }, { title: "x" }])).toEqual([
      { name: "deploy", title: "deploy", excerpt: undefined, size: 10, mtime: 1 },
    ]);
  });
});
