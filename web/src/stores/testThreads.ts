// Conversation records for the stores' and the sidebar's tests.
import { conversationRecord } from "./conversationRecord.mjs";
import type { Conversation } from "../api";

export function thread(id: string, fields: Partial<Conversation> = {}): Conversation {
  return conversationRecord({ ...fields, id });
}

/** Records t0, t1, … newest first, one minute apart. */
export function threadsNewestFirst(count: number, prefix = "t"): Conversation[] {
  const base = Date.UTC(2026, 2, 1, 12, 0, 0);
  return Array.from({ length: count }, (_, i) =>
    thread(`${prefix}${i}`, { updated_at: new Date(base - i * 60_000).toISOString() }),
  );
}
