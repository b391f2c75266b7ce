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

/** A fenced block's lines of more characters than this are not given to the lexer. */
export const LONG_FENCE_CHARS = 20_000;

const FENCE_OPENING = /^ {0,3}(`{3,}(?=[^`\n]*\n)|~{3,})[^\n]*\n/;

interface FenceAt {
  /** Where its lines begin, after the opening line. */
  body: number;
  /** Where its closing line begins, and where that line ends (the text's end for a fence not closed). */
  closing: number;
  end: number;
}

/** The fenced block that begins at `start`, found by the lexer's own rules for a fence, or null. */
function fenceAt(text: string, start: number): FenceAt | null {
  const opening = FENCE_OPENING.exec(text.slice(start, start + 1_000));
  if (!opening) return null;
  const [line, fence] = opening as unknown as [string, string];
  const closing = new RegExp(`^ {0,3}${fence}${fence.charAt(0)}*[ \t]*$`);
  const body = start + line.length;
  for (let at = body; at < text.length; ) {
    const next = text.indexOf("\n", at);
    const end = next === -1 ? text.length : next;
    if (closing.test(text.slice(at, end))) return { body, closing: at, end: end + 1 };
    at = end + 1;
  }
  return { body, closing: text.length, end: text.length };
}

/**
 * The blocks of the text from `start` to `end`. A long closed fenced block that the lexer began at
 * `fenceStart` (`start` itself, or where an earlier piece's last block began) is given to the lexer
 * without its lines, which cannot change where it or anything after it ends; its block gets them
 * back. Where the lexer then begins no block there, the piece is read whole.
 */
function pieceBlocks(text: string, start: number, end: number, longFence: number, fenceStart: number): string[] {
  const fence = fenceAt(text, fenceStart);
  if (!fence || fence.closing - fence.body <= longFence || end < fence.end) return parseMarkdownIntoBlocks(text.slice(start, end));
  const blocks = parseMarkdownIntoBlocks(text.slice(start, fence.body) + text.slice(fence.closing, end));
  let index = 0;
  let at = start;
  while (index < blocks.length && at < fenceStart) at += (blocks[index++] ?? "").length;
  const block = blocks[index];
  if (at !== fenceStart || block === undefined) return parseMarkdownIntoBlocks(text.slice(start, end));
  blocks[index] = text.slice(at, at + block.length + fence.closing - fence.body);
  return blocks;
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
export function createBlockSplitter(pieceChars = PIECE_CHARS, longFence = LONG_FENCE_CHARS): BlockSplitter {
  let input = "";
  let settled: string[] = [];
  let settledLength = 0;
  // The blocks after the settled ones once the whole input is split, else null.
  let tail: string[] | null = null;
  let piece = pieceChars;
  // Where the last piece's last block began when that block was a fenced one still open at the
  // piece's end: the next, longer piece gives the lexer that block without its lines.
  let fenceStart = 0;

  function restart(text: string): void {
    settled = [];
    settledLength = 0;
    piece = pieceChars;
    fenceStart = 0;
    input = text;
    tail = null;
  }

  /** Splits one piece from the settled end on; true once the input is split to its end. */
  function step(): boolean {
    const end = settledLength + piece;
    const last = end >= input.length;
    const blocks = pieceBlocks(input, settledLength, last ? input.length : end, longFence, Math.max(fenceStart, settledLength));
    const count = settledCount(blocks);
    if (count > 0) {
      const done = blocks.slice(0, count);
      settled.push(...done);
      settledLength += lengthOf(done);
      piece = pieceChars;
    } else if (!last) {
      const lastStart = settledLength + lengthOf(blocks.slice(0, -1));
      const fence = fenceAt(input, lastStart);
      if (fence) fenceStart = lastStart;
      // A piece reaches past a fenced block that begins in it, rather than doubling until it fits.
      piece = Math.max(piece * 2, (fence?.end ?? 0) - settledLength + pieceChars);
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
