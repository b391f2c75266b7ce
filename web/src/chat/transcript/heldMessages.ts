// Which of a conversation's messages the transcript library is given.

/**
 * Messages beyond each drawn one that the transcript library also holds. The library keeps a
 * client of its own for every message it is given (tens of kilobytes each), so it is given only
 * the messages near the drawn rows; the margin lets a row that scrolls in find its message already
 * there, since the library takes a new list only after the render that hands it over.
 */
export const HELD_MARGIN = 24;

/**
 * The messages the library is given, in order: those within the margin of a drawn row (a focused
 * row drawn far from the view brings only its own neighbours). Before any row is drawn, the end.
 */
export function heldMessages<T>(messages: readonly T[], drawn: readonly { index: number }[], margin = HELD_MARGIN): T[] {
  const count = messages.length;
  const indices = drawn.length > 0 ? drawn.map((item) => item.index).sort((a, b) => a - b) : [count - 1];
  const held: T[] = [];
  let next = 0;
  for (const index of indices) {
    const end = Math.min(count, index + 1 + margin);
    for (let at = Math.max(next, index - margin); at < end; at++) held.push(messages[at]!);
    next = Math.max(next, end);
  }
  return held;
}
