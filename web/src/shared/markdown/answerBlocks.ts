// Splitting an answer into Markdown blocks in time that grows with its length alone. The block
// lexer is fed pieces of a bounded size: it grows with the square of its input in some engines
// (seconds for an answer of 100 KB). Of a piece's blocks, those that end with a blank line and
// have two more blocks after them are settled (text after the piece cannot change them, nor the
// blocks before them); the next piece begins after them. A piece without settled blocks grows.
// The split goes on where it stopped: when the answer grows at its end, and when it was given a
// budget of time and ran out of it (the text not split yet is handed back as it is).

import remend from "remend";
import { parseMarkdownIntoBlocks } from "streamdown";

const BLOCK_END = "\n\n";

/** Characters given to the lexer at once, unless a block is longer. */
export const PIECE_CHARS = 4_000;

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

const lengthOf = (blocks: readonly string[]) => blocks.reduce((length, block) => length + block.length, 0);

/** The lexer reads line breaks only; the whole parse turns the others into them first. */
const withLineFeeds = (text: string) => (text.includes("\r") ? text.replace(/\r\n|\r/g, "\n") : text);

const FENCE_OPENING = /^ {0,3}(`{3,}|~{3,})[^\n]*\n/;

/**
 * Where the fenced block that begins at `start` ends (after its closing line; the text's end when
 * it is not closed), or 0 when no fence begins there. Only a hint of how far the next piece must
 * reach: the lexer reads the piece.
 */
function fenceReach(text: string, start: number): number {
  const opening = FENCE_OPENING.exec(text.slice(start, start + 1_000));
  if (!opening) return 0;
  const [line, fence] = opening as unknown as [string, string];
  const closing = new RegExp(`^ {0,3}${fence.charAt(0) === "`" ? "`" : "~"}{${fence.length},}[ \t]*$`);
  for (let at = start + line.length; at < text.length; ) {
    const next = text.indexOf("\n", at);
    const end = next === -1 ? text.length : next;
    if (closing.test(text.slice(at, end))) return end + 1;
    at = end + 1;
  }
  return text.length;
}

export interface AnswerSplit {
  /** The blocks split so far, in order. */
  blocks: string[];
  /** The text after them that is not split yet: empty once the split is done. */
  rest: string;
}

/** Splits `text`; with a budget, it stops once that many milliseconds have gone by and hands back the rest. */
export type BlockSplitter = (text: string, budgetMs?: number) => AnswerSplit;

/** A splitter for one answer, which keeps what it has split while the answer grows at its end. */
export function createBlockSplitter(pieceChars = PIECE_CHARS): BlockSplitter {
  let input = "";
  let settled: string[] = [];
  let settledLength = 0;
  // The blocks after the settled ones once the whole input is split, else null.
  let tail: string[] | null = null;
  let piece = pieceChars;

  function restart(text: string): void {
    settled = [];
    settledLength = 0;
    piece = pieceChars;
    input = text;
    tail = null;
  }

  /** Splits one piece from the settled end on; true once the input is split to its end. */
  function step(): boolean {
    const end = settledLength + piece;
    const last = end >= input.length;
    const blocks = parseMarkdownIntoBlocks(input.slice(settledLength, last ? input.length : end));
    const count = settledCount(blocks);
    if (count > 0) {
      const done = blocks.slice(0, count);
      settled.push(...done);
      settledLength += lengthOf(done);
      piece = pieceChars;
    } else if (!last) {
      const lastStart = settledLength + lengthOf(blocks.slice(0, -1));
      piece = Math.max(piece * 2, fenceReach(input, lastStart) - settledLength + pieceChars);
    }
    if (last) tail = blocks.slice(count);
    return last;
  }

  // The split of the whole input once it is done, and the text it was given as.
  let whole: AnswerSplit | null = null;
  let wholeRaw = "";

  return (raw, budgetMs = Infinity) => {
    const text = withLineFeeds(raw);
    if (text !== input) {
      if (text.startsWith(input) && !referencesAcrossBlocks(text)) {
        input = text;
        tail = null;
      } else restart(text);
      whole = null;
    }
    if (whole && raw === wholeRaw) return whole;
    // Such a text is one block, or split as the parser splits the text it was given.
    if (referencesAcrossBlocks(text)) tail = parseMarkdownIntoBlocks(raw);
    const started = performance.now();
    while (tail === null && !step() && performance.now() - started < budgetMs);
    if (tail === null) return { blocks: settled.slice(), rest: input.slice(settledLength) };
    whole = { blocks: settled.concat(tail), rest: "" };
    wholeRaw = raw;
    return whole;
  };
}

/** The blocks of a whole text, as the block parser gives them. */
export const splitIntoBlocks = (text: string): string[] => createBlockSplitter()(text).blocks;

/** The blocks of an answer being written as shown: the unfinished Markdown (an open emphasis, link or fence) of the last one closed. */
export function closeLastBlock(blocks: string[]): string[] {
  const tail = blocks.at(-1);
  return tail === undefined ? blocks : [...blocks.slice(0, -1), remend(tail)];
}
