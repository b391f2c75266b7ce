// The quick switcher's entries for a query.

import type { Conversation } from "../../api";

export const RECENT_COUNT = 12;

/** The first 12 with an empty query; otherwise every conversation whose title holds it, ignoring case. */
export function switcherEntries(threads: readonly Conversation[], query: string): Conversation[] {
  const needle = query.trim().toLowerCase();
  if (needle === "") return threads.slice(0, RECENT_COUNT);
  return threads.filter((t) => (t.title ?? "").toLowerCase().includes(needle));
}

/** The highlighted position after a move by `step`, stopping at the ends. */
export function moveHighlight(index: number, step: number, count: number): number {
  if (count === 0) return 0;
  return Math.min(count - 1, Math.max(0, index + step));
}
