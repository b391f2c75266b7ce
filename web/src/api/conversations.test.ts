import { describe, expect, it } from "vitest";
import { normaliseConversation, normaliseConversationPage, type RawConversation } from "./conversations";

const regular = { pinned: false, favorite: false, parent_id: null, bound_skill: "" };

const records: Array<[string, RawConversation, unknown]> = [
  ["absent fields get their defaults", { id: "a" }, { id: "a", ...regular }],
  [
    "falsy values become false, null and empty",
    { id: "a", pinned: 0, favorite: null, parent_id: undefined, bound_skill: null },
    { id: "a", ...regular },
  ],
  [
    "set values are kept; truthy flags become true",
    { id: "a", pinned: true, favorite: 1, parent_id: "p1", bound_skill: "wechat_writer" },
    { id: "a", pinned: true, favorite: true, parent_id: "p1", bound_skill: "wechat_writer" },
  ],
  [
    "every other field passes through",
    { id: "a", title: "T", updated_at: "2026-01-02T03:04:05Z", channel_id: "ch1", channel_peer_id: null, extra: { x: 1 } },
    { id: "a", title: "T", updated_at: "2026-01-02T03:04:05Z", channel_id: "ch1", channel_peer_id: null, extra: { x: 1 }, ...regular },
  ],
];

describe("normaliseConversation", () => {
  it.each(records)("%s", (_, raw, expected) => {
    expect(normaliseConversation(raw)).toEqual(expected);
  });
});

describe("normaliseConversationPage", () => {
  it("normalises the items; an absent cursor is null and an absent has_more false", () => {
    expect(normaliseConversationPage({ items: [{ id: "a" }], total: 1 })).toEqual({
      items: [{ id: "a", ...regular }],
      next_cursor: null,
      has_more: false,
      total: 1,
    });
  });

  it("keeps a given cursor and has_more", () => {
    expect(normaliseConversationPage({ items: [], next_cursor: "c2", has_more: true })).toEqual({
      items: [],
      next_cursor: "c2",
      has_more: true,
    });
  });
});
