// The date groups of the conversation list, by each conversation's `updated_at`.

import { readTimestamp } from "../../stores/threadDates";

export const DATE_GROUPS = ["今天", "昨天", "本周", "本月", "更早"] as const;

export type DateGroup = (typeof DATE_GROUPS)[number];

export const INITIALLY_FOLDED: readonly DateGroup[] = ["本月", "更早"];

const DAY_MS = 86_400_000;

function localMidnight(date: Date): number {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate()).getTime();
}

export function dateGroupOf(updatedAt: string | undefined, now: Date): DateGroup {
  const date = readTimestamp(updatedAt ?? "");
  if (Number.isNaN(date.getTime())) return "更早";
  const days = Math.round((localMidnight(now) - localMidnight(date)) / DAY_MS);
  if (days === 0) return "今天";
  if (days === 1) return "昨天";
  if (days < 7) return "本周";
  if (date.getFullYear() === now.getFullYear() && date.getMonth() === now.getMonth()) return "本月";
  return "更早";
}
