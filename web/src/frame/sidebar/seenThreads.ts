// Conversations the sidebar has drawn once: only new ones get the entry animation.

import type { Conversation } from "../../api";

const seen = new Set<string>();
let primed = false;

export const ENTER_STAGGER_MS = 28;

/** Marks these conversations as seen: the windowed list counts every loaded row as drawn. */
export function markSeen(threads: readonly Conversation[]): void {
  threads.forEach((thread) => seen.add(thread.id));
}

/** Marks every loaded conversation as seen the first time the list is not empty, so the first list does not animate. */
export function primeSeen(threads: readonly Conversation[]): void {
  if (primed || threads.length === 0) return;
  primed = true;
  markSeen(threads);
}

/** The entry delay of a row drawn for the first time, or null for one seen before. */
export function takeEntryDelay(id: string, position: number): number | null {
  if (seen.has(id)) return null;
  seen.add(id);
  return Math.min(position, 12) * ENTER_STAGGER_MS;
}
