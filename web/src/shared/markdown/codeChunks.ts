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
