import { describe, expect, it } from "vitest";
import { bodyRows, chunksOf, tableDataOf, type TableNode } from "./tableChunks";

const text = (value: string): TableNode => ({ type: "text", value });
const cell = (tagName: string, value: string): TableNode => ({ type: "element", tagName, children: [text(value)] });
const tr = (tagName: string, values: string[]): TableNode => ({ type: "element", tagName: "tr", children: [text("\n"), ...values.map((value) => cell(tagName, value))] });
const table: TableNode = {
  type: "element",
  tagName: "table",
  children: [
    { type: "element", tagName: "thead", children: [tr("th", ["名称", "数量"])] },
    text("\n"),
    { type: "element", tagName: "tbody", children: [tr("td", ["甲", "1"]), text("\n"), tr("td", ["乙", "2"])] },
  ],
};

describe("table chunks", () => {
  it("reads the header and body cells as text, skipping the white space between them", () => {
    expect(tableDataOf(table)).toEqual({ headers: ["名称", "数量"], rows: [["甲", "1"], ["乙", "2"]] });
  });
  it("finds the body rows of a table or of its body alone", () => {
    expect(bodyRows(table)).toHaveLength(2);
    expect(bodyRows(table.children![2])).toHaveLength(2);
    expect(bodyRows(undefined)).toEqual([]);
  });
  it.each([
    [[1, 2, 3, 4, 5], 2, [[1, 2], [3, 4], [5]]],
    [[1, 2], 2, [[1, 2]]],
    [[], 2, []],
  ])("cuts %j in chunks of %i", (items, size, chunks) => {
    expect(chunksOf(items, size)).toEqual(chunks);
  });
});
