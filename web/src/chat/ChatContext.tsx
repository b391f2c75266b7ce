// What the composer, the transcript and the share bar get from the chat view.

import { createContext, useContext, useSyncExternalStore } from "react";
import type { ChatMessage } from "./model/types";
import type { ContextItem, Quote } from "./session/outgoing";

export interface ChatActions {
  onSend(text: string, attachments: unknown[]): Promise<boolean>;
  onQueue(text: string, attachments: unknown[]): boolean;
  onCancel(): void;
  onAnswerAsk(answer: string): void;
  askError: string | null;
  onRegenerate(messageId: string): void;
  canRegenerate: boolean;
  setQuote(quote: Quote | null): void;
  quote: Quote | null;
  contextItems: ContextItem[];
  isRunning: boolean;
  isDisabled: boolean;
  shareMode: boolean;
  shareSelectedIds: string[];
  beginShare(messageId: string): void;
  toggleShareMessage(messageId: string): void;
  selectAllShareMessages(): void;
  cancelShare(): void;
}

export const ChatActionsContext = createContext<ChatActions | null>(null);

export function useChatActions(): ChatActions {
  const actions = useContext(ChatActionsContext);
  if (!actions) throw new Error("useChatActions outside the chat view");
  return actions;
}

/** The chat messages by id, each watched on its own so that a change re-renders only its message. */
export interface MessageSource {
  subscribe(listener: () => void): () => void;
  get(id: string): ChatMessage | undefined;
}

/** A message source over a store whose state holds the messages. */
export function messageSourceOf(store: { subscribe(listener: () => void): () => void; getState(): { messages: ChatMessage[] } }): MessageSource {
  let indexed: ChatMessage[] | null = null;
  let byId = new Map<string, ChatMessage>();
  return {
    subscribe: (listener) => store.subscribe(listener),
    get(id) {
      const { messages } = store.getState();
      if (messages !== indexed) {
        byId = new Map(messages.map((message) => [message.id, message]));
        indexed = messages;
      }
      return byId.get(id);
    },
  };
}

const EMPTY_SOURCE: MessageSource = { subscribe: () => () => undefined, get: () => undefined };

export const MessageSourceContext = createContext<MessageSource>(EMPTY_SOURCE);

export function useChatMessage(id: string): ChatMessage | undefined {
  const source = useContext(MessageSourceContext);
  return useSyncExternalStore(source.subscribe, () => source.get(id));
}

/** The attachments of a shown message, by its id. */
export const MessageAttachmentsContext = createContext<(messageId: string) => unknown[]>(() => []);
