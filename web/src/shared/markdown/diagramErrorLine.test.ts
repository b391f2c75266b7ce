import { describe, expect, it } from "vitest";
import { diagramErrorLine } from "./diagramErrorLine";

describe("diagramErrorLine", () => {
  it.each<[unknown, number | null]>([
    [new Error("Parse error on line 3:\n...A -->"), 3],
    [Object.assign(new Error("bad"), { hash: { loc: { first_line: 4 } } }), 4],
    [Object.assign(new Error("bad"), { hash: { line: 1 } }), 2],
    [new Error("Parse error on line 0"), null],
    ["No diagram type detected", null],
  ])("%s", (error, line) => {
    expect(diagramErrorLine(error)).toBe(line);
  });
});
