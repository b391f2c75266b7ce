// The state of the conversation list and the server calls it is built from.

import type { apiClient, Conversation } from "../api";

export interface ThreadState {
  threads: Conversation[];
  /** False until the list's first page has come: before it, no view calls the list empty. */
  threadsLoaded: boolean;
  currentThreadId: string | null;
  /** The open conversation was opened at start from the page address, not chosen afterwards. */
  openedFromAddress: boolean;
  loading: boolean;
  loadingMoreThreads: boolean;
  threadHasMore: boolean;
  threadNextCursor: string | null;
  activeRunIds: string[];
  unreadThreadIds: string[];
}

export const initialThreadState: ThreadState = {
  threads: [],
  threadsLoaded: false,
  currentThreadId: null,
  openedFromAddress: false,
  loading: false,
  loadingMoreThreads: false,
  threadHasMore: false,
  threadNextCursor: null,
  activeRunIds: [],
  unreadThreadIds: [],
};

export type ThreadApi = Pick<
  typeof apiClient,
  "listThreadsPage" | "createThread" | "updateThread" | "deleteThread" | "getThreadStatus" | "getActiveThreadIds"
>;
