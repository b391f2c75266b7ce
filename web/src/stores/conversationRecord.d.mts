export interface ConversationRecord {
  id: string;
  title: string;
  updated_at: string;
  pinned: boolean;
  favorite: boolean;
  parent_id: string | null;
  bound_skill: string;
  channel_id: string | null;
  channel_peer_id: string | null;
  [field: string]: unknown;
}

export function conversationRecord<T extends { id: string }>(fields: T): ConversationRecord & T;
