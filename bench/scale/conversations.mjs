// Generated conversation lists for the sidebar benchmarks: `count` conversations, newest first,
// a second apart (so all of the last hours and in unfolded date groups), answered as the
// server's pages are. A page script that carries `conversation` as source text carries
// `conversationRecord` too.
import { conversationRecord } from "../../web/src/stores/conversationRecord.mjs";

export { conversationRecord };

export function conversation(index, newest = Date.now()) {
  return conversationRecord({ id: `bench-${index}`, title: `基准对话 ${index}`, updated_at: new Date(newest - index * 1000).toISOString() });
}

/** The page of `limit` conversations from position `from` of a list of `count`. */
export function conversationPage(count, from, limit, newest = Date.now()) {
  const to = Math.min(count, from + limit);
  const items = Array.from({ length: Math.max(0, to - from) }, (_, i) => conversation(from + i, newest));
  return { items, has_more: to < count, next_cursor: to < count ? String(to) : null };
}
