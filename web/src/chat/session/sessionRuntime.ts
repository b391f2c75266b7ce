// What the parts of a chat session share: its store, the server calls, and the run
// it follows. Each part reads and sets these fields; none keeps a copy.

import { createStore, type Store } from "../../stores/createStore";
import type { GoalLink } from "./goalLink";
import { initialSessionState, type ChatSessionState } from "./sessionState";

export type EventSink = (event: unknown) => void;

export type ChatSendRequest = {
  thread_id: string;
  message: string;
  context_items: string[];
  attachments: unknown[];
};

export interface ChatSessionDeps {
  getMessagesPage(thread: string, limit: number, offset: number): Promise<unknown>;
  getThreadStatus(thread: string): Promise<unknown>;
  streamChat(request: ChatSendRequest, onEvent: EventSink, signal: AbortSignal): Promise<void>;
  streamThreadReconnect(thread: string, onEvent: EventSink, signal: AbortSignal): Promise<void>;
  cancel(thread: string): Promise<void>;
  reply(thread: string, answer: string): Promise<unknown>;
  getMemory(thread: string): Promise<unknown>;
  loadContextItems(): Promise<unknown>;
  /** Creates a conversation and opens it; its id, or null on failure. */
  newThread(title: string, workDir: string): Promise<string | null>;
  refreshThreads(): void;
  /** Settles once the page's first conversation load has opened the conversation its address names. */
  addressOpened(): Promise<void>;
  /** The composer's working folder for a conversation not made yet. */
  draftWorkDir(): string;
  openGoalTab(): void;
  goals: GoalLink;
  scheduleFrame?: (flush: () => void) => void;
}

export interface SessionRuntime {
  store: Store<ChatSessionState>;
  deps: ChatSessionDeps;
  /** The stream being followed: its thread, the message it fills, its abort handle. */
  streamThread: string | null;
  streamMessage: string | null;
  controller: AbortController | null;
  /** Set by an error event, a failed send or a stop: queued messages then wait. */
  errorFlag: boolean;
  /** A conversation is being made for the first message; the view waits for it. */
  creatingThread: boolean;
  /** Bumped whenever the open conversation changes; stale answers compare it. */
  openGeneration: number;
  /** The conversation being opened and the end of its first history load: a send waits for it. */
  opening: { thread: string; done: Promise<void> } | null;
}

export function createSessionRuntime(deps: ChatSessionDeps): SessionRuntime {
  return {
    store: createStore(initialSessionState),
    deps,
    streamThread: null,
    streamMessage: null,
    controller: null,
    errorFlag: false,
    creatingThread: false,
    openGeneration: 0,
    opening: null,
  };
}
