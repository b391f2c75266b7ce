import type { Todo } from "../model/sideEffects";
import type { ChatMessage } from "../model/types";
import type { ContextItem, Quote } from "./outgoing";

export const VISIBLE_WINDOW_STEP = 12;
export const HISTORY_PAGE = 24;

export interface QueuedItem {
  id: string;
  threadId: string;
  text: string;
  attachments: unknown[];
  quote: Quote | null;
}

export interface ChatSessionState {
  /** The conversation the view shows. */
  threadId: string | null;
  messages: ChatMessage[];
  total: number;
  visibleWindow: number;
  running: boolean;
  asking: boolean;
  askError: string | null;
  loading: boolean;
  loadFailed: boolean;
  loadingEarlier: boolean;
  quote: Quote | null;
  queue: QueuedItem[];
  todos: Todo[];
  todoError: boolean;
  todosThisRun: boolean;
  contextItems: ContextItem[];
}

export const initialSessionState: ChatSessionState = {
  threadId: null,
  messages: [],
  total: 0,
  visibleWindow: VISIBLE_WINDOW_STEP,
  running: false,
  asking: false,
  askError: null,
  loading: false,
  loadFailed: false,
  loadingEarlier: false,
  quote: null,
  queue: [],
  todos: [],
  todoError: false,
  todosThisRun: false,
  contextItems: [],
};

export interface EarlierOffer {
  /** How many messages the button offers. */
  count: number;
  /** Whether they have to be fetched. */
  fetch: boolean;
}

/** What the "load earlier" button offers, or null when there is nothing older. */
export function earlierOffer(loaded: number, visibleWindow: number, total: number): EarlierOffer | null {
  if (loaded > visibleWindow) return { count: Math.min(VISIBLE_WINDOW_STEP, loaded - visibleWindow), fetch: false };
  if (total > loaded) return { count: Math.min(HISTORY_PAGE, total - loaded), fetch: true };
  return null;
}
