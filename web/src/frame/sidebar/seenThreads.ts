// Conversations the sidebar has drawn once: only new ones get the entry animation.

const seen = new Set<string>();
let primed = false;

export const ENTER_STAGGER_MS = 28;

/** Marks every loaded id as seen the first time the list is not empty, so the first list does not animate. */
export function primeSeen(ids: readonly string[]): void {
  if (primed || ids.length === 0) return;
  primed = true;
  ids.forEach((id) => seen.add(id));
}

/** The entry delay of a row drawn for the first time, or null for one seen before. */
export function takeEntryDelay(id: string, position: number): number | null {
  if (seen.has(id)) return null;
  seen.add(id);
  return Math.min(position, 12) * ENTER_STAGGER_MS;
}
