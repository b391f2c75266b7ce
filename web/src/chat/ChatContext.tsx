// What the composer, the transcript and the share bar get from the chat view.

import { createContext, useContext } from "react";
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

/** The chat messages the transcript shows, by id. */
export const ChatMessagesContext = createContext<ReadonlyMap<string, ChatMessage>>(new Map());

export function useChatMessage(id: string): ChatMessage | undefined {
  return useContext(ChatMessagesContext).get(id);
}

/** The attachments of a shown message, by its id. */
export const MessageAttachmentsContext = createContext<(messageId: string) => unknown[]>(() => []);
