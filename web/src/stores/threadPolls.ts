// The two polls of the conversation list while the document is visible: the head
// of the list every 8 s, and the running conversations every 4 s (and at once).

import type { ConversationPage } from "../api";
import type { Store } from "./createStore";
import type { ThreadApi, ThreadState } from "./threadState";

export const LIST_POLL_MS = 8000;
export const RUN_POLL_MS = 4000;

export interface DocumentVisibility {
  isHidden(): boolean;
  /** Calls the listener on every change of visibility; returns the removal. */
  onChange(listener: () => void): () => void;
}

interface PollContext {
  store: Store<ThreadState>;
  api: Pick<ThreadApi, "listThreadsPage" | "getActiveThreadIds">;
  visibility: DocumentVisibility;
  applyHead(page: ConversationPage, limit: number): void;
}

/** The loaded count, at least 15 and at most 40. */
export function listPollLimit(loaded: number): number {
  return Math.min(40, Math.max(15, loaded));
}

function sameIds(a: readonly string[], b: readonly string[]): boolean {
  return a.length === b.length && a.every((id, index) => id === b[index]);
}

/** The state after a run poll answered `ids`; the same object when nothing changed. */
export function applyActiveIds(state: ThreadState, ids: string[]): Partial<ThreadState> {
  const finished = state.activeRunIds.filter((id) => !ids.includes(id) && id !== state.currentThreadId);
  const added = finished.filter((id) => !state.unreadThreadIds.includes(id));
  return {
    ...(sameIds(ids, state.activeRunIds) ? {} : { activeRunIds: ids }),
    ...(added.length > 0 ? { unreadThreadIds: [...state.unreadThreadIds, ...added] } : {}),
  };
}

/** Starts both polls; the returned function stops them (a request already sent is still applied). */
export function startThreadPolls({ store, api, visibility, applyHead }: PollContext): () => void {
  let stopped = false;
  let timers: ReturnType<typeof setInterval>[] = [];

  async function pollList(): Promise<void> {
    if (stopped || visibility.isHidden()) return;
    try {
      const limit = listPollLimit(store.getState().threads.length);
      applyHead(await api.listThreadsPage(limit), limit);
    } catch {
      // The next poll tries again.
    }
  }

  async function pollRuns(): Promise<void> {
    if (stopped || visibility.isHidden()) return;
    try {
      const answer = await api.getActiveThreadIds();
      if (!Array.isArray(answer)) return;
      const ids = answer.filter((id): id is string => typeof id === "string");
      store.setState((state) => applyActiveIds(state, ids));
    } catch {
      // The next poll tries again.
    }
  }

  function clearTimers(): void {
    timers.forEach(clearInterval);
    timers = [];
  }

  function start(): void {
    timers = [setInterval(pollList, LIST_POLL_MS), setInterval(pollRuns, RUN_POLL_MS)];
    void pollRuns();
  }

  const removeListener = visibility.onChange(() => {
    clearTimers();
    if (!visibility.isHidden()) start();
  });
  start();

  return () => {
    stopped = true;
    clearTimers();
    removeListener();
  };
}
