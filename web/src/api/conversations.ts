// Conversation records as every conversation call returns them: the server's
// object with every field kept, and the fields the pages compare made regular.

import type { JsonObject } from "./request";

export interface Conversation {
  id: string;
  title?: string;
  updated_at?: string;
  pinned: boolean;
  favorite: boolean;
  parent_id: string | null;
  bound_skill: string;
  channel_id?: string | null;
  channel_peer_id?: string | null;
  [field: string]: unknown;
}

export interface ConversationPage {
  items: Conversation[];
  next_cursor: string | null;
  has_more: boolean;
  [field: string]: unknown;
}

/** A conversation record as the server sends it; `id` is always there. */
export type RawConversation = JsonObject & { id: string };

export function normaliseConversation(raw: RawConversation): Conversation {
  return {
    ...raw,
    pinned: Boolean(raw.pinned),
    favorite: Boolean(raw.favorite),
    parent_id: typeof raw.parent_id === "string" ? raw.parent_id : null,
    bound_skill: typeof raw.bound_skill === "string" ? raw.bound_skill : "",
  };
}

export function normaliseConversationPage(raw: JsonObject & { items: RawConversation[] }): ConversationPage {
  return {
    ...raw,
    items: raw.items.map(normaliseConversation),
    next_cursor: typeof raw.next_cursor === "string" ? raw.next_cursor : null,
    has_more: Boolean(raw.has_more),
  };
}
