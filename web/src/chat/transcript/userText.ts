const QUOTE_LINE = "> ";
const SHOWN_QUOTE_LINES = 3;

export interface UserText {
  /** The quoted lines, without their "> " (at most three are shown). */
  quote: string[];
  body: string;
}

/** Leading "> " lines form the quote; empty lines after them are skipped. */
export function splitUserText(content: string): UserText {
  const lines = content.split("\n");
  let index = 0;
  const quote: string[] = [];
  while (index < lines.length && (lines[index] ?? "").startsWith(QUOTE_LINE)) {
    quote.push((lines[index] ?? "").slice(QUOTE_LINE.length));
    index++;
  }
  if (quote.length > 0) while (index < lines.length && (lines[index] ?? "").trim() === "") index++;
  return { quote: quote.slice(0, SHOWN_QUOTE_LINES), body: lines.slice(index).join("\n") };
}
