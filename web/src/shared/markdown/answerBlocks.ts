// Splitting a growing answer into Markdown blocks without reading it all again: the
// blocks before the last two stay as they were whenever the new text extends the old
// one, so only the tail is split again, and only the tail's unfinished Markdown
// (an open emphasis, link or fence) is closed for display.

import remend from "remend";
import { parseMarkdownIntoBlocks } from "streamdown";

const BLOCK_END = "\n\n";

/** Link definitions and footnotes tie blocks together; such texts are always split whole. */
export function referencesAcrossBlocks(text: string): boolean {
  return text.includes("]:") || text.includes("[^");
}

/** How many leading blocks can no longer change when text is appended. */
function settledCount(blocks: readonly string[]): number {
  for (let index = blocks.length - 3; index >= 0; index -= 1) {
    if (blocks[index]?.endsWith(BLOCK_END)) return index + 1;
  }
  return 0;
}

export type BlockSplitter = (text: string) => string[];

/**
 * A splitter for one answer. With `closeTail`, the last block has its unfinished
 * Markdown closed (for an answer still being written).
 */
export function createBlockSplitter(closeTail: boolean): BlockSplitter {
  let input: string | null = null;
  let blocks: string[] = [];
  let shown: string[] = [];

  function split(text: string): string[] {
    if (input === null || !text.startsWith(input) || referencesAcrossBlocks(text)) return parseMarkdownIntoBlocks(text);
    const kept = blocks.slice(0, settledCount(blocks));
    const offset = kept.reduce((length, block) => length + block.length, 0);
    return kept.concat(parseMarkdownIntoBlocks(text.slice(offset)));
  }

  return (text) => {
    if (text === input) return shown;
    blocks = split(text);
    input = text;
    const tail = blocks.at(-1);
    shown = closeTail && tail !== undefined ? [...blocks.slice(0, -1), remend(tail)] : blocks;
    return shown;
  };
}
