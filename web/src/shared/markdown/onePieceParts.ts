// An answer shown in one piece, cut around its long code blocks and tables: a long block that is
// nothing but its fences is shown from its lines, and a long table's rows are parsed a chunk at a
// time as they come near the view; only the Markdown around them goes through the parser at once,
// which would take seconds over a block of 100,000 lines or a table of 10,000 rows. Text whose
// link definitions or footnotes tie its blocks together stays whole.

import { parseMarkdownIntoBlocks } from "streamdown";
import { referencesAcrossBlocks } from "./answerBlocks";
import { hasMoreLines, LONG_CODE_LINES } from "./codeChunks";
import { plainFence, type PlainFence } from "./plainFence";
import { LONG_TABLE_ROWS, tableSource, type TableSource } from "./tableChunks";

export type OnePiecePart = { markdown: string } | { fence: PlainFence } | { table: TableSource };

const longFence = (block: string) => (hasMoreLines(block, LONG_CODE_LINES) ? plainFence(block) : null);

const longPart = (block: string): OnePiecePart | null => {
  const fence = longFence(block);
  if (fence) return { fence };
  const table = tableSource(block);
  return table ? { table } : null;
};

/** The answer's parts, in order: Markdown to parse, long code blocks read from their lines, and long tables. */
export function onePieceParts(text: string): OnePiecePart[] {
  if (!hasMoreLines(text, Math.min(LONG_CODE_LINES, LONG_TABLE_ROWS)) || referencesAcrossBlocks(text)) return [{ markdown: text }];
  const parts: OnePiecePart[] = [];
  let markdown = "";
  for (const block of parseMarkdownIntoBlocks(text)) {
    const long = longPart(block);
    if (!long) {
      markdown += block;
      continue;
    }
    if (markdown.trim() !== "") parts.push({ markdown });
    parts.push(long);
    markdown = "";
  }
  if (markdown.trim() !== "" || parts.length === 0) parts.push({ markdown });
  return parts;
}
