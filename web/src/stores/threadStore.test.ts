import { describe, expect, it, vi } from "vitest";
import type { Conversation, ConversationPage } from "../api";
import { thread, threadsNewestFirst } from "./testThreads";
import { applyActiveIds, listPollLimit, startThreadPolls, type DocumentVisibility } from "./threadPolls";
import { createThreadStore, initialThreadState, type ThreadApi } from "./threadStore";

const page = (items: Conversation[], has_more = false, next_cursor: string | null = null): ConversationPage => ({
  items,
  has_more,
  next_cursor,
});

function fakeApi(overrides: Partial<ThreadApi> = {}) {
  return {
    listThreadsPage: vi.fn(async () => page(threadsNewestFirst(3))),
    createThread: vi.fn(async (title = "新对话", bound_skill = "", _dir = "", parent_id: string | null = null) =>
      thread("new", { title, bound_skill, parent_id, updated_at: "2027-01-01T00:00:00Z" }),
    ),
    updateThread: vi.fn(async (id: string) => thread(id)),
    deleteThread: vi.fn(async () => undefined),
    getThreadStatus: vi.fn(async () => ({ running: false, started_at_ms: 0 })),
    getActiveThreadIds: vi.fn(async () => [] as unknown),
    ...overrides,
  } satisfies ThreadApi;
}

const visible: DocumentVisibility = { isHidden: () => false, onChange: () => () => undefined };

function storeAt(path: string, api = fakeApi()) {
  return { api, store: createThreadStore({ api, currentPath: () => path, visibility: visible }) };
}

describe("loadThreads", () => {
  it("opens a /c/ address that is in the first page without asking its status", async () => {
    const { api, store } = storeAt("/c/t1");
    await store.loadThreads();
    expect(store.getState()).toMatchObject({ currentThreadId: "t1", loading: false, threadHasMore: false });
    expect(api.getThreadStatus).not.toHaveBeenCalled();
  });

  it.each([
    ["known", async () => ({ running: false }), "far"],
    ["unknown", async () => Promise.reject(new Error("404 Not Found")), null],
  ])("asks the status of a %s id once", async (_name, status, expected) => {
    const { api, store } = storeAt("/c/far", fakeApi({ getThreadStatus: vi.fn(status) }));
    await store.loadThreads();
    expect(api.getThreadStatus).toHaveBeenCalledTimes(1);
    expect(api.getThreadStatus).toHaveBeenCalledWith("far");
    expect(store.getState().currentThreadId).toBe(expected);
  });

  it("keeps a conversation opened while the status request ran", async () => {
    let answer!: () => void;
    const getThreadStatus = vi.fn(() => new Promise<unknown>((resolve) => (answer = () => resolve({}))));
    const { store } = storeAt("/c/far", fakeApi({ getThreadStatus }));
    const loading = store.loadThreads();
    await vi.waitFor(() => expect(getThreadStatus).toHaveBeenCalled());
    store.selectThread("t2");
    answer();
    await loading;
    expect(store.getState().currentThreadId).toBe("t2");
  });

  it("tells when the first load has opened the address's conversation", async () => {
    const { store } = storeAt("/c/far", fakeApi({ getThreadStatus: vi.fn(async () => ({ running: false })) }));
    void store.loadThreads();
    await store.firstLoadDone();
    expect(store.getState().currentThreadId).toBe("far");
  });

  it("marks a conversation opened from the address until another one is chosen", async () => {
    const { store } = storeAt("/c/t1");
    await store.loadThreads();
    expect(store.getState()).toMatchObject({ currentThreadId: "t1", openedFromAddress: true });
    store.selectThread("t2");
    expect(store.getState()).toMatchObject({ currentThreadId: "t2", openedFromAddress: false });
  });

  it("keeps a conversation opened another way", async () => {
    const { api, store } = storeAt("/wechat/w1");
    store.selectThread("w1");
    await store.loadThreads();
    expect(store.getState().currentThreadId).toBe("w1");
    expect(api.getThreadStatus).not.toHaveBeenCalled();
  });

  it("calls the list loaded only once a first page has come, an empty one too", async () => {
    const empty = { items: [], has_more: false, next_cursor: null };
    const { store } = storeAt("/", fakeApi({ listThreadsPage: vi.fn(async () => empty) }));
    expect(store.getState().threadsLoaded).toBe(false);
    await store.loadThreads();
    expect(store.getState()).toMatchObject({ threads: [], threadsLoaded: true });
  });

  it("a failed page only clears loading", async () => {
    const { store } = storeAt("/", fakeApi({ listThreadsPage: vi.fn(() => Promise.reject(new Error("500"))) }));
    await store.loadThreads();
    expect(store.getState()).toEqual(initialThreadState);
  });
});

describe("paging", () => {
  it("loads the next page after the cursor and stops at the end", async () => {
    const first = threadsNewestFirst(15);
    const more = threadsNewestFirst(20).slice(15);
    const listThreadsPage = vi.fn(async (_limit?: number, cursor?: string | null) =>
      cursor ? page(more) : page(first, true, "c15"),
    );
    const { store } = storeAt("/", fakeApi({ listThreadsPage }));
    await store.loadThreads();
    await store.loadMoreThreads();
    expect(listThreadsPage).toHaveBeenLastCalledWith(15, "c15");
    expect(store.getState().threads).toHaveLength(20);
    expect(store.getState().threadHasMore).toBe(false);
    await store.loadMoreThreads();
    expect(listThreadsPage).toHaveBeenCalledTimes(2);
  });

  it("a list poll with a shorter head than the loaded list keeps the cursor of the pages after it", async () => {
    vi.useFakeTimers();
    const all = threadsNewestFirst(100);
    const listThreadsPage = vi.fn(async (limit = 15, cursor?: string | null) => {
      const from = Number(cursor ?? 0);
      const to = Math.min(all.length, from + limit);
      return page(all.slice(from, to), to < all.length, to < all.length ? String(to) : null);
    });
    const { store } = storeAt("/", fakeApi({ listThreadsPage }));
    await store.loadThreads();
    for (let loads = 0; loads < 3; loads++) await store.loadMoreThreads();
    expect(store.getState()).toMatchObject({ threadNextCursor: "60", threadHasMore: true });
    const stop = store.startChannelPolling();
    await vi.advanceTimersByTimeAsync(8000);
    stop();
    vi.useRealTimers();
    expect(listThreadsPage).toHaveBeenLastCalledWith(40);
    expect(store.getState()).toMatchObject({ threadNextCursor: "60", threadHasMore: true });
    await store.loadMoreThreads();
    expect(listThreadsPage).toHaveBeenLastCalledWith(15, "60");
    expect(store.getState().threads).toHaveLength(75);
  });

  it("refreshThread leaves the state object alone when nothing changed", async () => {
    const { store } = storeAt("/");
    await store.loadThreads();
    const before = store.getState();
    const listener = vi.fn();
    store.subscribe(listener);
    await store.refreshThread("t0");
    expect(store.getState()).toBe(before);
    expect(listener).not.toHaveBeenCalled();
  });
});

describe("changes", () => {
  it("pins at once, re-sorts, and rolls back when the server refuses", async () => {
    let refuse!: (error: Error) => void;
    const updateThread = vi.fn(() => new Promise<Conversation>((_, reject) => (refuse = reject)));
    const { store } = storeAt("/", fakeApi({ updateThread }));
    await store.loadThreads();
    const pinning = store.togglePin("t2");
    expect(store.getState().threads.map((t) => [t.id, t.pinned])).toEqual([["t2", true], ["t0", false], ["t1", false]]);
    expect(updateThread).toHaveBeenCalledWith("t2", { pinned: true });
    refuse(new Error("500 Internal Server Error"));
    await pinning;
    expect(store.getState().threads.map((t) => [t.id, t.pinned])).toEqual([["t0", false], ["t1", false], ["t2", false]]);
  });

  it("renames with the trimmed title and keeps it when the server refuses", async () => {
    const { api, store } = storeAt("/", fakeApi({ updateThread: vi.fn(() => Promise.reject(new Error("500"))) }));
    await store.loadThreads();
    await store.renameThread("t1", "  新名字 ");
    await store.renameThread("t1", "   ");
    expect(api.updateThread).toHaveBeenCalledTimes(1);
    expect(store.getState().threads[1]?.title).toBe("新名字");
  });

  it("forks with a numbered title under the parent and opens the fork", async () => {
    const api = fakeApi({
      listThreadsPage: vi.fn(async () =>
        page([thread("p", { title: "T · 分支 2" }), thread("c1", { parent_id: "p" }), thread("c2", { parent_id: "p" })]),
      ),
    });
    const { store } = storeAt("/", api);
    await store.loadThreads();
    expect(await store.forkThread("p")).toBe("new");
    expect(api.createThread).toHaveBeenCalledWith("T · 分支 3", "", "", "p");
    expect(store.getState().currentThreadId).toBe("new");
    expect(store.getState().threads[0]?.id).toBe("new");
  });

  it("deletes on the server first; a refusal changes nothing", async () => {
    const deleteThread = vi.fn().mockRejectedValueOnce(new Error("500")).mockResolvedValue(undefined);
    const { store } = storeAt("/c/t0", fakeApi({ deleteThread }));
    await store.loadThreads();
    await expect(store.deleteThread("t0")).rejects.toThrow("500");
    expect(store.getState().threads).toHaveLength(3);
    await store.deleteThread("t0");
    expect(store.getState()).toMatchObject({ currentThreadId: "t1" });
  });

  it.each<[string, () => Promise<Conversation>]>([
    ["the request fails", () => Promise.reject(new Error("500"))],
    ["the record has no id", () => Promise.resolve(thread(undefined as unknown as string))],
    ["the id is empty", () => Promise.resolve(thread(" "))],
    ["the id is not a text", () => Promise.resolve(thread(7 as unknown as string))],
  ])("newThread returns null without a change when %s", async (_name, createThread) => {
    const { store } = storeAt("/", fakeApi({ createThread: vi.fn(createThread) }));
    const before = store.getState();
    expect(await store.newThread("x")).toBeNull();
    expect(store.getState()).toBe(before);
  });
});

describe("run poll", () => {
  const state = { ...initialThreadState, activeRunIds: ["a", "b"], currentThreadId: "b" };
  it.each([
    ["A finishes while B is open", ["b"], { activeRunIds: ["b"], unreadThreadIds: ["a"] }],
    ["the open one finishes", ["a"], { activeRunIds: ["a"] }],
    ["nothing changed", ["a", "b"], {}],
    ["a new run", ["a", "b", "c"], { activeRunIds: ["a", "b", "c"] }],
  ])("%s", (_name, ids, changes) => {
    expect(applyActiveIds(state, ids)).toEqual(changes);
  });

  it("adds no duplicate unread marks", () => {
    expect(applyActiveIds({ ...state, unreadThreadIds: ["a"] }, ["b"])).toEqual({ activeRunIds: ["b"] });
  });

  it.each([
    [0, 15],
    [22, 22],
    [80, 40],
  ])("the list poll asks for %i loaded → %i", (loaded, limit) => {
    expect(listPollLimit(loaded)).toBe(limit);
  });

  it("polls only while visible, at once on showing, and not after the stop", async () => {
    vi.useFakeTimers();
    let hidden = false;
    let onChange = () => {};
    const visibility: DocumentVisibility = {
      isHidden: () => hidden,
      onChange: (listener) => ((onChange = listener), () => (onChange = () => {})),
    };
    const api = fakeApi();
    const store = createThreadStore({ api, currentPath: () => "/", visibility });
    const stop = startThreadPolls({ store, api, visibility, applyHead: () => undefined });
    expect(api.getActiveThreadIds).toHaveBeenCalledTimes(1);
    await vi.advanceTimersByTimeAsync(8000);
    expect(api.getActiveThreadIds).toHaveBeenCalledTimes(3);
    expect(api.listThreadsPage).toHaveBeenCalledTimes(1);
    hidden = true;
    onChange();
    await vi.advanceTimersByTimeAsync(16000);
    expect(api.getActiveThreadIds).toHaveBeenCalledTimes(3);
    hidden = false;
    onChange();
    expect(api.getActiveThreadIds).toHaveBeenCalledTimes(4);
    stop();
    await vi.advanceTimersByTimeAsync(16000);
    expect(api.getActiveThreadIds).toHaveBeenCalledTimes(4);
    vi.useRealTimers();
  });
});
