// The shortcuts beside the Markdown parser (a long code block read from its lines, a long table
// cut into chunks of rows under its head, the table's copy read from its source) must give what
// the parser gives for the same block, or leave the block to it: checked over generated blocks.

import fc from "fast-check";
import { toHtml } from "hast-util-to-html";
import remarkParse from "remark-parse";
import remarkRehype from "remark-rehype";
import { unified } from "unified";
import { describe, expect, it } from "vitest";
import { REHYPE_PLUGINS, REMARK_PLUGINS } from "./markdownPlugins";
import { plainFence } from "./plainFence";
import { chunksOf, tableDataOf, tableDataOfSource, tableSource, type TableNode } from "./tableChunks";

const RUNS = { numRuns: 400 };

const toHast = (markdown: string) => {
  // As the renderer reads it, raw HTML read and sanitised; formulas stay their source (a copy gives that rather than the typeset text).
  const [readHtml, sanitise] = REHYPE_PLUGINS;
  const processor = unified().use(remarkParse).use(REMARK_PLUGINS).use(remarkRehype, { allowDangerousHtml: true }).use([readHtml, sanitise] as never);
  return processor.runSync(processor.parse(markdown)) as TableNode & { children: TableNode[] };
};
const elements = (node: TableNode) => (node.children ?? []).filter((child) => child.type === "element");

// Tables: a head whose delimiter row may or may not match it, rows of any number of cells.
const cellText = fc.constantFrom("甲", "b", "**粗**", "`x`", "a \\| b", "<b>c</b>", "", " ", "$x$", "[链](https://a.cn)", "-", ":");
const delimiterCell = fc.constantFrom("---", ":--", "--:", ":-:", "-", " --- ");
const indent = fc.constantFrom("", "", "", " ", "   ", "    ");
const pipedLine = (cells: fc.Arbitrary<string>) =>
  fc.tuple(indent, fc.array(cells, { minLength: 1, maxLength: 4 }), fc.boolean()).map(([lead, parts, closed]) => `${lead}| ${parts.join(" | ")}${closed ? " |" : ""}`);
const tableBlock = fc
  .tuple(pipedLine(cellText), pipedLine(delimiterCell), fc.array(pipedLine(cellText), { minLength: 0, maxLength: 7 }), fc.constantFrom("", "\n", "\n\n"))
  .map(([header, delimiter, rows, end]) => `${[header, delimiter, ...rows].join("\n")}${end}`);

// Fences: any mark and length, info strings and lines that may close, nest or escape.
const fenceMark = fc.constantFrom("```", "````", "~~~", "~~~~");
const info = fc.constantFrom("", "ts", "py title=a.py", "a`b", "c\\+\\+", "&amp;", " js ");
const fenceLine = fc.constantFrom("code", "", "  x", "```", "````", "~~~", "   ```", "    ```", "``` x", "# h", "- item", "a\0b", "\t");
const fenceBlock = fc
  .tuple(indent, fenceMark, info, fc.array(fenceLine, { maxLength: 6 }), fc.option(fc.tuple(indent, fenceMark, fc.constantFrom("", "  ", " x"))), fc.constantFrom("", "\n", "\nafter\n"))
  .map(([lead, mark, infoText, lines, closing, after]) => {
    const close = closing === null ? "" : `\n${closing[0]}${closing[1]}${closing[2]}`;
    return `${lead}${mark}${infoText}\n${lines.join("\n")}${close}${after}`;
  });

/** The parser's reading of a block that is one code block, else null. */
function parsedFence(block: string) {
  const tree = unified().use(remarkParse).parse(block);
  const [only, ...rest] = tree.children;
  if (rest.length > 0 || only?.type !== "code") return null;
  if (block.slice(only.position?.end.offset ?? 0).trim() !== "") return null;
  return { language: only.lang ?? null, code: only.value };
}

describe("fast paths agree with the Markdown parser", () => {
  it("a code block read from its lines is the one the parser reads", () => {
    fc.assert(
      fc.property(fenceBlock, (block) => {
        const fence = plainFence(block);
        if (fence !== null) expect(fence).toEqual(parsedFence(block));
      }),
      RUNS,
    );
  });

  it("a table taken from its source is the parser's table: the same head, every row, the same cells to copy", () => {
    let taken = 0;
    fc.assert(
      fc.property(tableBlock, fc.integer({ min: 1, max: 3 }), (block, chunk) => {
        const source = tableSource(block, 0);
        if (source === null) return;
        taken += 1;
        const whole = toHast(block);
        const [table, ...rest] = elements(whole);
        expect(rest).toEqual([]);
        expect(table?.tagName).toBe("table");
        const body = elements(table!).filter((child) => child.tagName === "tbody");
        const rows = body.flatMap(elements);
        expect(rows).toHaveLength(source.rows.length);
        // Each chunk of rows parsed under the head gives the rows of the whole table.
        const chunkRows = chunksOf(source.rows, chunk).flatMap((part) => {
          const [chunkTable] = elements(toHast(`${source.head}\n${part.join("\n")}\n`));
          return elements(chunkTable!).filter((child) => child.tagName === "tbody").flatMap(elements);
        });
        expect(chunkRows.map((row) => toHtml(row as never))).toEqual(rows.map((row) => toHtml(row as never)));
        expect(tableDataOfSource(source)).toEqual(tableDataOf(table));
      }),
      RUNS,
    );
    // The generator reaches the path, not only the blocks it leaves alone.
    expect(taken).toBeGreaterThan(20);
  });
});
