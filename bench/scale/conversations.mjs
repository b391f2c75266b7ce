// Generated conversation lists for the sidebar benchmarks: `count` conversations, newest first,
// a second apart (so all of the last hours and in unfolded date groups), answered as the
// server's pages are.

export function conversation(index, newest = Date.now()) {
  return {
    id: `bench-${index}`,
    title: `基准对话 ${index}`,
    updated_at: new Date(newest - index * 1000).toISOString(),
    pinned: false,
    favorite: false,
    parent_id: null,
    bound_skill: "",
    channel_id: null,
    channel_peer_id: null,
  };
}

/** The page of `limit` conversations from position `from` of a list of `count`. */
export function conversationPage(count, from, limit, newest = Date.now()) {
  const to = Math.min(count, from + limit);
  const items = Array.from({ length: Math.max(0, to - from) }, (_, i) => conversation(from + i, newest));
  return { items, has_more: to < count, next_cursor: to < count ? String(to) : null };
}
