export const LINE_NUMBER_LIMIT = 6_000;

/** The number of lines of a text, counting no further than `limit` + 1. */
export function lineCountUpTo(text: string, limit: number): number {
  let count = 1;
  for (let at = text.indexOf("\n"); at !== -1 && count <= limit; at = text.indexOf("\n", at + 1)) count++;
  return count;
}

/** The line numbers of a text to show beside it, or null above the limit. */
export function lineNumbersOf(text: string): string | null {
  const count = lineCountUpTo(text.endsWith("\n") ? text.slice(0, -1) : text, LINE_NUMBER_LIMIT);
  if (count > LINE_NUMBER_LIMIT) return null;
  return Array.from({ length: count }, (_, i) => String(i + 1)).join("\n");
}
