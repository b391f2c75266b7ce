// The page-wide state of the conversations: the loaded part of the list in display
// order, the open conversation, paging, and the answering and new-reply markers.

import { apiClient, type Conversation, type ConversationPage } from "../api";
import { createStore, useStore, type Store } from "./createStore";
import { forkTitle } from "./forkTitle";
import { threadIdFromAddress } from "./pageAddress";
import { isThreadId } from "./threadId";
import { startThreadPolls, type DocumentVisibility } from "./threadPolls";
import { mergeFirstPage, mergeNextPage, sortThreads } from "./threadOrder";
import { initialThreadState, type ThreadApi, type ThreadState } from "./threadState";

export { initialThreadState, type ThreadApi, type ThreadState };

export const PAGE_SIZE = 15;

export interface ThreadStoreDeps {
  api: ThreadApi;
  /** The path of the page address. */
  currentPath: () => string;
  visibility: DocumentVisibility;
}

export interface ThreadStore extends Store<ThreadState> {
  loadThreads(): Promise<void>;
  /** Settles once the first load has opened the conversation the page address names (at once before any load). */
  firstLoadDone(): Promise<void>;
  loadMoreThreads(): Promise<void>;
  selectThread(id: string | null): void;
  newThread(title?: string, bound_skill?: string, work_dir?: string): Promise<string | null>;
  deleteThread(id: string): Promise<void>;
  refreshThread(id?: string | null): Promise<void>;
  togglePin(id: string): Promise<void>;
  toggleFavorite(id: string): Promise<void>;
  renameThread(id: string, title: string): Promise<void>;
  forkThread(id: string): Promise<string | null>;
  startChannelPolling(): () => void;
}

export function createThreadStore(deps: ThreadStoreDeps, initial: ThreadState = initialThreadState): ThreadStore {
  const store = createStore<ThreadState>(initial);
  const { api } = deps;
  const get = store.getState;
  let firstLoad: Promise<void> | null = null;

  /**
   * A first page, asked with `limit`, merged into the list. Its paging state is taken only when it
   * reached as far as the loaded list: the cursor of a shorter head would lead the next page back
   * over records already loaded. Nothing changes when list and paging are as they were.
   */
  function applyHead(page: ConversationPage, limit: number): void {
    store.setState((state) => ({
      threads: mergeFirstPage(state.threads, sortThreads(page.items)),
      threadsLoaded: true,
      ...(!page.has_more || limit >= state.threads.length
        ? { threadHasMore: page.has_more, threadNextCursor: page.next_cursor }
        : {}),
    }));
  }

  /** The list with the record of `id` changed, re-sorted when asked. */
  function patchRecord(id: string, changes: Partial<Conversation>, resort: boolean): void {
    store.setState((state) => {
      const threads = state.threads.map((record) => (record.id === id ? { ...record, ...changes } : record));
      return { threads: resort ? sortThreads(threads) : threads };
    });
  }

  /** Puts a made conversation first and opens it; null when the answer names no usable id. */
  function putFirstAndOpen(record: Conversation): string | null {
    if (!isThreadId(record.id)) return null;
    store.setState((state) => ({
      threads: sortThreads([record, ...state.threads.filter((t) => t.id !== record.id)]),
      currentThreadId: record.id,
      openedFromAddress: false,
    }));
    return record.id;
  }

  function openThread(id: string | null, fromAddress: boolean): void {
    store.setState((state) => ({
      currentThreadId: id,
      openedFromAddress: fromAddress,
      ...(id !== null && state.unreadThreadIds.includes(id)
        ? { unreadThreadIds: state.unreadThreadIds.filter((unread) => unread !== id) }
        : {}),
    }));
  }

  const selectThread = (id: string | null) => openThread(id, false);

  /** Opens the conversation named by a "/c/{id}" address once the first page is in. */
  async function selectFromAddress(): Promise<void> {
    if (get().currentThreadId !== null) return;
    const fromAddress = threadIdFromAddress(deps.currentPath());
    if (fromAddress === null) return selectThread(null);
    if (get().threads.some((t) => t.id === fromAddress)) return openThread(fromAddress, true);
    let known = true;
    try {
      await api.getThreadStatus(fromAddress);
    } catch {
      known = false;
    }
    // A conversation opened meanwhile stays open.
    if (get().currentThreadId === null && known) openThread(fromAddress, true);
  }

  /** The first page, then the conversation the address names. */
  async function loadHeadAndSelect(): Promise<void> {
    store.setState({ loading: true });
    let page: ConversationPage;
    try {
      page = await api.listThreadsPage(PAGE_SIZE);
    } catch {
      store.setState({ loading: false });
      return;
    }
    applyHead(page, PAGE_SIZE);
    store.setState({ loading: false, loadingMoreThreads: false });
    await selectFromAddress();
  }

  async function togglePinned(id: string, field: "pinned" | "favorite", resort: boolean): Promise<void> {
    const record = get().threads.find((t) => t.id === id);
    if (!record) return;
    const old = record[field];
    patchRecord(id, { [field]: !old }, resort);
    try {
      await api.updateThread(id, { [field]: !old });
    } catch {
      patchRecord(id, { [field]: old }, resort);
    }
  }

  const thread: Omit<ThreadStore, keyof Store<ThreadState>> = {
    loadThreads() {
      const load = loadHeadAndSelect();
      firstLoad ??= load;
      return load;
    },

    firstLoadDone: () => firstLoad ?? Promise.resolve(),

    async loadMoreThreads() {
      const state = get();
      if (state.loading || state.loadingMoreThreads || !state.threadHasMore || !state.threadNextCursor) return;
      store.setState({ loadingMoreThreads: true });
      try {
        const page = await api.listThreadsPage(PAGE_SIZE, state.threadNextCursor);
        store.setState((now) => ({
          threads: mergeNextPage(now.threads, page.items),
          loadingMoreThreads: false,
          threadHasMore: page.has_more,
          threadNextCursor: page.next_cursor,
        }));
      } catch {
        store.setState({ loadingMoreThreads: false });
      }
    },

    selectThread,

    async newThread(title, bound_skill, work_dir) {
      try {
        return putFirstAndOpen(await api.createThread(title || "新对话", bound_skill || "", work_dir || ""));
      } catch {
        return null;
      }
    },

    async deleteThread(id) {
      await api.deleteThread(id);
      store.setState((state) => {
        const threads = state.threads.filter((t) => t.id !== id);
        return {
          threads,
          ...(state.currentThreadId === id ? { currentThreadId: threads[0]?.id ?? null, openedFromAddress: false } : {}),
        };
      });
    },

    async refreshThread() {
      try {
        const limit = Math.max(get().threads.length, PAGE_SIZE);
        applyHead(await api.listThreadsPage(limit), limit);
      } catch {
        // The list keeps its last good state.
      }
    },

    togglePin: (id) => togglePinned(id, "pinned", true),

    toggleFavorite: (id) => togglePinned(id, "favorite", false),

    async renameThread(id, title) {
      const trimmed = title.trim();
      if (trimmed === "") return;
      patchRecord(id, { title: trimmed }, false);
      try {
        await api.updateThread(id, { title: trimmed });
      } catch {
        // The local title stays.
      }
    },

    async forkThread(id) {
      const { threads } = get();
      const parent = threads.find((t) => t.id === id);
      const children = threads.filter((t) => t.parent_id === id).length;
      try {
        return putFirstAndOpen(await api.createThread(forkTitle(parent?.title, children), "", "", id));
      } catch {
        return null;
      }
    },

    startChannelPolling: () =>
      startThreadPolls({
        store,
        api,
        visibility: deps.visibility,
        applyHead,
      }),
  };

  return { ...store, ...thread };
}

const pageVisibility: DocumentVisibility = {
  isHidden: () => document.visibilityState === "hidden",
  onChange(listener) {
    document.addEventListener("visibilitychange", listener);
    return () => document.removeEventListener("visibilitychange", listener);
  },
};

export const threadStore = createThreadStore({
  api: apiClient,
  currentPath: () => window.location.pathname,
  visibility: pageVisibility,
});

export function useThreadStore<T>(selector: (state: ThreadState) => T): T {
  return useStore(threadStore, selector);
}
