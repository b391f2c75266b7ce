// An answer shown in one piece, cut around its long code blocks: a long block that is nothing but
// its fences is shown from its lines, and only the Markdown around it goes through the parser,
// which would take seconds over a block of 100,000 lines whose text it leaves as it is. Text whose
// link definitions or footnotes tie its blocks together stays whole.

import { parseMarkdownIntoBlocks } from "streamdown";
import { referencesAcrossBlocks } from "./answerBlocks";
import { hasMoreLines, LONG_CODE_LINES } from "./codeChunks";
import { plainFence, type PlainFence } from "./plainFence";

export type OnePiecePart = { markdown: string } | { fence: PlainFence };

const longFence = (block: string) => (hasMoreLines(block, LONG_CODE_LINES) ? plainFence(block) : null);

/** The answer's parts, in order: Markdown to parse, and long code blocks read from their lines. */
export function onePieceParts(text: string): OnePiecePart[] {
  if (!hasMoreLines(text, LONG_CODE_LINES) || referencesAcrossBlocks(text)) return [{ markdown: text }];
  const parts: OnePiecePart[] = [];
  let markdown = "";
  for (const block of parseMarkdownIntoBlocks(text)) {
    const fence = longFence(block);
    if (!fence) {
      markdown += block;
      continue;
    }
    if (markdown.trim() !== "") parts.push({ markdown });
    parts.push({ fence });
    markdown = "";
  }
  if (markdown.trim() !== "" || parts.length === 0) parts.push({ markdown });
  return parts;
}
