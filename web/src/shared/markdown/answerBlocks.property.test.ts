// The split in bounded pieces gives the blocks of the whole parse, for any piece size (so the
// pieces are cut at every place of the text), whichever code blocks it reads without their lines,
// and at every stage of a stream: checked over
// generated Markdown of the blocks that span lines and blank lines.

import fc from "fast-check";
import { parseMarkdownIntoBlocks } from "streamdown";
import { describe, expect, it } from "vitest";
import { createBlockSplitter } from "./answerBlocks";

/** The whole parse, never the parser's own reuse of its last input. */
function wholeParse(text: string): string[] {
  parseMarkdownIntoBlocks("");
  return parseMarkdownIntoBlocks(text);
}

const word = fc.constantFrom("甲", "乙丙", "word", "**粗**", "`码`", "$x$", "<b>b</b>", "a_b", "[链](https://a.cn)", "|", "1.", "-", "~~删~~");
const line = fc.array(word, { minLength: 1, maxLength: 4 }).map((words) => words.join(" "));
const lines = (max: number) => fc.array(line, { minLength: 1, maxLength: max }).map((all) => all.join("\n"));
const indent = fc.constantFrom("", "  ", "   ", "    ");

const block = fc.oneof(
  lines(3),
  // Setext headings and lazy continuation.
  fc.tuple(lines(2), fc.constantFrom("===", "---", "- - -")).map(([text, under]) => `${text}\n${under}`),
  fc.tuple(fc.constantFrom("#", "##", "###"), line).map(([mark, text]) => `${mark} ${text}`),
  fc.tuple(fc.constantFrom(">", "> >"), lines(2), fc.option(line)).map(([mark, text, lazy]) => `${mark} ${text.replace(/\n/g, `\n${mark} `)}${lazy ? `\n${lazy}` : ""}`),
  // Lists: loose and tight, nested, with paragraphs of an item after a blank line.
  fc
    .array(fc.tuple(fc.constantFrom("- ", "* ", "1. ", "2) "), indent, line, fc.constantFrom("", "\n", "\n\n", "\n\n  接着\n")), { minLength: 1, maxLength: 4 })
    .map((items) => items.map(([mark, lead, text, after]) => `${lead}${mark}${text}${after}`).join("\n")),
  // Fences with blank lines and fence-like lines inside; some never closed.
  {
    weight: 3,
    arbitrary: fc
      .tuple(
        fc.constantFrom("```", "~~~", "````", "  ```"),
        fc.constantFrom("", "js", "md", "a`b"),
        fc.array(fc.constantFrom("code", "", "```", "````", "~~~", "```~", "``` x", "   ```", "# 不是标题", "- 不是列表", "<div>", "$$"), { maxLength: 5 }),
        fc.constantFrom("", "```", "````", "~~~", "``` ", "```\t"),
      )
      .map(([mark, language, body, closing]) => `${mark}${language}\n${body.join("\n")}${closing ? `\n${closing}` : ""}`),
  },
  // Tables, with or without a matching delimiter row.
  fc
    .tuple(fc.integer({ min: 1, max: 3 }), fc.integer({ min: 1, max: 3 }), fc.array(line, { maxLength: 3 }))
    .map(([head, delimiter, rows]) => [`| ${Array(head).fill("h").join(" | ")} |`, `|${Array(delimiter).fill("---").join("|")}|`, ...rows.map((row) => `| ${row} |`)].join("\n")),
  // HTML blocks, closed or not, with blank lines inside.
  fc
    .tuple(fc.constantFrom("div", "details", "pre", "section"), fc.array(fc.constantFrom("内容", "", "**粗**", "<p>段</p>"), { maxLength: 4 }), fc.boolean())
    .map(([tag, body, closed]) => `<${tag}>\n${body.join("\n")}${closed ? `\n</${tag}>` : ""}`),
  fc.array(fc.constantFrom("x^2", "", "y"), { maxLength: 3 }).map((body) => `$$\n${body.join("\n")}\n$$`),
  fc.constantFrom("$$", "***", "    缩进代码\n    第二行", "<!-- 注释 -->", "[d]: https://example.com", "脚注[^1]", "[^1]: 说明", "\t制表"),
);

const separator = fc.constantFrom("\n", "\n\n", "\n\n", "\n\n\n", "\r\n\r\n");
const answer = fc
  .array(fc.tuple(block, separator), { minLength: 1, maxLength: 12 })
  .map((parts) => parts.map(([text, gap]) => text + gap).join(""))
  .chain((text) => fc.tuple(fc.constant(text), fc.boolean()).map(([whole, cut]) => (cut ? whole.slice(0, -1) : whole)));

const RUNS = { numRuns: 300 };

describe("answer blocks split in bounded pieces", () => {
  it("give the blocks of the whole parse, whatever the size of the pieces", () => {
    fc.assert(
      fc.property(answer, fc.integer({ min: 1, max: 80 }), fc.constantFrom(0, 0, 4, 12), (text, piece, longFence) => {
        expect(createBlockSplitter(piece, longFence)(text).blocks).toEqual(wholeParse(text));
      }),
      RUNS,
    );
  });

  it("give the blocks of the whole parse at every stage of a stream, also when the split is stopped by its budget", () => {
    fc.assert(
      fc.property(answer, fc.integer({ min: 1, max: 40 }), fc.integer({ min: 1, max: 30 }), fc.constantFrom(0, 0, 4, 12), (text, piece, step, longFence) => {
        const split = createBlockSplitter(piece, longFence);
        for (let end = step; end < text.length + step; end += step) {
          const prefix = text.slice(0, end);
          // A budget of none splits one piece per call, as a page short of time does.
          let stage = split(prefix, 0);
          while (stage.rest !== "") {
            expect(stage.blocks.join("") + stage.rest).toBe(prefix.replace(/\r\n|\r/g, "\n"));
            stage = split(prefix, 0);
          }
          expect(stage.blocks).toEqual(wholeParse(prefix));
        }
      }),
      { numRuns: 100 },
    );
  });
});
