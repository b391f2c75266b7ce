import type { Conversation } from "../api";
import { isToday } from "./threadDates";

/**
 * The conversation to open by default: the first unpinned one updated today, else the first
 * unpinned one, else the first; null when the (filtered) list is empty.
 */
export function pickDefaultThread(
  list: readonly Conversation[],
  filter?: (thread: Conversation) => boolean,
  now: Date = new Date(),
): string | null {
  const candidates = filter ? list.filter(filter) : list;
  const unpinned = candidates.filter((thread) => !thread.pinned);
  const pick = unpinned.find((thread) => isToday(thread.updated_at ?? "", now)) ?? unpinned[0] ?? candidates[0];
  return pick?.id ?? null;
}
