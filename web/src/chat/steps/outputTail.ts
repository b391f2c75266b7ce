// Long outputs are shown from their end.

export const OUTPUT_TAIL_LINES = 120;
export const OUTPUT_TAIL_CHARS = 24_000;

export interface OutputTail {
  text: string;
  /** Lines dropped from the front. */
  hiddenLines: number;
}

/** The last 120 lines and at most the last 24,000 characters of an output. */
export function outputTail(output: string, maxLines = OUTPUT_TAIL_LINES, maxChars = OUTPUT_TAIL_CHARS): OutputTail {
  const lines = output.split("\n");
  const kept = lines.length > maxLines ? lines.slice(-maxLines) : lines;
  let text = kept.join("\n");
  if (text.length > maxChars) text = text.slice(-maxChars);
  const hiddenLines = lines.length - text.split("\n").length;
  return { text, hiddenLines };
}

export const hiddenLinesNotice = (count: number) => `已隐藏前 ${count} 行`;

/** The end of a text for a live view: at most `max` characters, "…" in front when cut. */
export function textTail(text: string, max: number): string {
  return text.length > max ? `…${text.slice(-max)}` : text;
}

/** The text cut to its first `max` characters, followed by an empty line and "…" when cut. */
export function markdownHead(text: string, max = 12_000): string {
  return text.length > max ? `${text.slice(0, max)}\n\n…` : text;
}
