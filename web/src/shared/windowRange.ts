// Windowed lists draw only the rows near the visible area; a few rows must stay drawn wherever
// the list is scrolled (the one holding the focus, the one a menu belongs to).

/** The drawn indexes with `kept` added (those inside 0 … count - 1), ascending and without repeats. */
export function keepIndexes(drawn: readonly number[], kept: readonly (number | undefined)[], count: number): number[] {
  const extra = kept.filter((index): index is number => index !== undefined && index >= 0 && index < count);
  if (extra.every((index) => drawn.includes(index))) return [...drawn];
  return [...new Set([...drawn, ...extra])].sort((a, b) => a - b);
}
