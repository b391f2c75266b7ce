import { describe, expect, it } from "vitest";
import { chunkLines, chunkText, hasMoreLines, withoutFinalBreak } from "./codeChunks";

describe("chunkLines", () => {
  it.each([
    ["one line", "a", 2, ["a"]],
    ["an exact number of chunks", "a\nb\nc\nd", 2, ["a\nb", "c\nd"]],
    ["a short last chunk", "a\nb\nc", 2, ["a\nb", "c"]],
    ["empty lines at the edges", "\na\n\nb\n", 2, ["\na", "\nb", ""]],
    ["no code", "", 3, [""]],
  ])("%s", (_, code, size, chunks) => {
    expect(chunkLines(code, size)).toEqual(chunks);
    // The chunks are the lines: joined by the breaks between them they give the code back.
    expect(chunkLines(code, size).join("\n")).toBe(code);
  });
});

describe("hasMoreLines", () => {
  it.each([
    ["", 1, false],
    ["a", 1, false],
    ["a\nb", 1, true],
    ["a\nb", 2, false],
    ["a\nb\n", 2, true],
  ])("%j beyond %i lines: %s", (code, limit, more) => {
    expect(hasMoreLines(code, limit)).toBe(more);
  });
});

it("withoutFinalBreak drops one final line break only", () => {
  expect([withoutFinalBreak("a\n\n"), withoutFinalBreak("a"), withoutFinalBreak("")]).toEqual(["a\n", "a", ""]);
});

describe("chunkText", () => {
  it.each([
    ["lines in chunks of two, each with its break", "a\nb\nc\nd\ne", 2, 10, 10, ["a\nb\n", "c\nd\n", "e"]],
    ["a chunk ends at the line that would take it past its characters", "aaaa\nbb\nc", 5, 6, 10, ["aaaa\n", "bb\nc"]],
    ["a line longer than a line's chunk is cut inside", "abcdefg\nh", 5, 5, 3, ["abc", "def", "g\nh"]],
    ["never between the halves of a pair", "ab😀cd", 5, 10, 3, ["ab", "😀c", "d"]],
    ["no text", "", 2, 3, 3, []],
  ])("%s", (_, text, lines, chars, lineChars, chunks) => {
    expect(chunkText(text, lines, chars, lineChars)).toEqual(chunks);
    expect(chunkText(text, lines, chars, lineChars).join("")).toBe(text);
  });
});
