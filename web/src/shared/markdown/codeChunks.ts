// A long code block is shown in chunks of lines, each highlighted only while it is near the
// part of the page that is shown; its plain text stays in the page for finding and selecting.

/** Lines per chunk of a long block. */
export const CHUNK_LINES = 100;
/** A block of more lines than this is long. */
export const LONG_CODE_LINES = 300;

/** Whether `code` has more than `limit` lines; reads no further than the line after the limit. */
export function hasMoreLines(code: string, limit: number): boolean {
  let at = -1;
  for (let breaks = 0; breaks < limit; breaks += 1) {
    at = code.indexOf("\n", at + 1);
    if (at === -1) return false;
  }
  return true;
}

/** The code cut into chunks of `size` lines, without the line break between two chunks. */
export function chunkLines(code: string, size = CHUNK_LINES): string[] {
  const chunks: string[] = [];
  let start = 0;
  while (true) {
    let end = start - 1;
    for (let line = 0; line < size && end < code.length; line += 1) {
      const next = code.indexOf("\n", end + 1);
      end = next === -1 ? code.length : next;
    }
    if (end >= code.length) {
      chunks.push(code.slice(start));
      return chunks;
    }
    chunks.push(code.slice(start, end));
    start = end + 1;
  }
}

/** The code of a fenced block without its final line break. */
export const withoutFinalBreak = (code: string): string => (code.endsWith("\n") ? code.slice(0, -1) : code);

/** Characters of a chunk of plain text at most, unless it is one line. */
export const CHUNK_CHARS = 8_000;
/** A line longer than this is cut into chunks of this length. */
export const LINE_CHUNK_CHARS = 2_000;

/**
 * Plain text cut into chunks of at most `lines` lines and `chars` characters, each with its own
 * line break: joined they give the text back. A line longer than `lineChars` is cut into chunks
 * of that length (never between the two halves of a character written as a pair).
 */
export function chunkText(text: string, lines = CHUNK_LINES, chars = CHUNK_CHARS, lineChars = LINE_CHUNK_CHARS): string[] {
  const chunks: string[] = [];
  let start = 0;
  while (start < text.length) {
    let end = start;
    let taken = 0;
    for (; taken < lines && end < text.length; taken += 1) {
      const next = text.indexOf("\n", end);
      const lineEnd = next === -1 ? text.length : next + 1;
      if (taken > 0 && lineEnd - start > chars) break;
      end = lineEnd;
    }
    if (taken === 1 && end - start > lineChars) {
      end = start + lineChars;
      const code = text.charCodeAt(end - 1);
      if (code >= 0xd800 && code <= 0xdbff) end -= 1;
    }
    chunks.push(text.slice(start, end));
    start = end;
  }
  return chunks;
}
