// The record of a conversation as the server lists it, for the tests and the benchmarks: the
// given fields over the defaults. Self-contained, so a shell page script can carry its source text.

export function conversationRecord(fields) {
  return {
    title: fields.id,
    updated_at: "2026-03-01T00:00:00.000Z",
    pinned: false,
    favorite: false,
    parent_id: null,
    bound_skill: "",
    channel_id: null,
    channel_peer_id: null,
    ...fields,
  };
}
