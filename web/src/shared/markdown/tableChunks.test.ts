import { describe, expect, it } from "vitest";
import { bodyRows, chunksOf, tableDataOf, tableDataOfSource, tableSource, type TableNode } from "./tableChunks";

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

describe("a table's source", () => {
  const head = "| 名称 | 数量 |\n| :--- | ---: |";
  const rows = ["| 甲 | 1 |", "| 乙 | 2 |", "| 丙 | 3 |"];

  it.each([
    ["a table of rows that begin with a pipe", `${head}\n${rows.join("\n")}\n\n`, { head, rows }],
    ["a table indented by up to three spaces", `   ${head.replace("\n", "\n   ")}\n   | 甲 | 1 |\n   | 乙 | 2 |\n   | 丙 | 3 |`, { head: `   ${head.replace("\n", "\n   ")}`, rows: rows.map((row) => `   ${row}`) }],
    ["too few rows", `${head}\n${rows.slice(0, 2).join("\n")}`, null],
    ["a row that does not begin with a pipe", `${head}\n| 甲 | 1 |\n乙 | 2\n| 丙 | 3 |`, null],
    ["no delimiter row", `| 名称 | 数量 |\n${rows.join("\n")}\n| 丁 | 4 |`, null],
    ["text before the table", `说明\n${head}\n${rows.join("\n")}`, null],
    ["a delimiter row of fewer cells than the header", `| a | b | c |\n|---|---|\n${rows.join("\n")}`, null],
    ["a delimiter row of more cells than the header", `| a |\n|---|---|\n${rows.join("\n")}`, null],
  ])("%s", (_, block, source) => expect(tableSource(block, 2)).toEqual(source));

  it("gives the cells as text, as the table shows them", () => {
    const source = { head, rows: ["| **粗** | `x` |", "| a \\| b | [链接](https://example.com) |", "| 只有一格 |", "| 1 | 2 | 多出的一格 |"] };
    expect(tableDataOfSource(source)).toEqual({ headers: ["名称", "数量"], rows: [["粗", "x"], ["a | b", "链接"], ["只有一格", ""], ["1", "2"]] });
  });
});
