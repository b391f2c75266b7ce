import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { createArticleStore, type ArticleApi } from "./articleStore";
import { promptKey } from "./promptKey";

function fakeApi(state: unknown = {}) {
  return {
    getState: vi.fn(async () => state),
    putState: vi.fn(async (_thread: string, _state: string) => undefined),
    deleteImage: vi.fn(async () => undefined),
    imageModels: vi.fn(async () => ["m1", 2, "m2"] as unknown),
  } satisfies ArticleApi;
}

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

const saved = (api: ReturnType<typeof fakeApi>) =>
  api.putState.mock.calls.map(([id, text]) => [id, JSON.parse(text)]);

describe("promptKey", () => {
  it.each([
    ["abc", "375fut"],
    ["", "45h"],
  ])("%j → %s", (text, key) => {
    expect(promptKey(text)).toBe(key);
  });

  it("stays unsigned for long texts", () => {
    expect(promptKey("一只在雨中奔跑的橘猫，水彩风格".repeat(20))).toMatch(/^[0-9a-z]+$/);
  });
});

describe("articleStore saving", () => {
  it("sends one save 400 ms after the last of two quick theme changes", async () => {
    const api = fakeApi();
    const store = createArticleStore(api);
    store.setThreadId("t1");
    await vi.advanceTimersByTimeAsync(0);
    store.setActiveTheme("warm");
    await vi.advanceTimersByTimeAsync(100);
    store.setActiveTheme("tech");
    await vi.advanceTimersByTimeAsync(399);
    expect(api.putState).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(saved(api)).toEqual([["t1", { activeTheme: "tech", cards: {} }]]);
  });

  it("a flush in between saves at once and none later", async () => {
    const api = fakeApi();
    const store = createArticleStore(api);
    store.setThreadId("t1");
    await vi.advanceTimersByTimeAsync(0);
    store.setActiveTheme("warm");
    await vi.advanceTimersByTimeAsync(100);
    store.setCard("k", { prompt: "p" });
    store.flushState();
    expect(saved(api)).toEqual([["t1", { activeTheme: "warm", cards: { k: { prompt: "p" } } }]]);
    await vi.advanceTimersByTimeAsync(1000);
    expect(api.putState).toHaveBeenCalledTimes(1);
  });

  it("switching conversations saves the pending change for the old one, then loads the new one", async () => {
    const api = fakeApi({ activeTheme: "ink", cards: { a: { path: "/img/a.png" } } });
    const store = createArticleStore(api);
    store.setThreadId("t1");
    await vi.advanceTimersByTimeAsync(0);
    store.setCard("x", { path: "/img/x.png" });
    store.setArticleContent("正文");
    store.setThreadId("t2");
    expect(saved(api)).toEqual([["t1", { activeTheme: "ink", cards: { a: { path: "/img/a.png" }, x: { path: "/img/x.png" } } }]]);
    expect(store.getState()).toMatchObject({ threadId: "t2", articleContent: "", cards: {} });
    await vi.advanceTimersByTimeAsync(0);
    expect(store.getState()).toMatchObject({ activeTheme: "ink", cards: { a: { path: "/img/a.png" } } });
  });

  it("drops a late state answer for a conversation that is no longer current", async () => {
    let answer!: (value: unknown) => void;
    const api = fakeApi();
    api.getState.mockImplementationOnce(() => new Promise((resolve) => (answer = resolve)));
    const store = createArticleStore(api);
    store.setThreadId("t1");
    store.setThreadId(null);
    answer({ activeTheme: "late", cards: { z: {} } });
    await vi.advanceTimersByTimeAsync(0);
    expect(store.getState()).toMatchObject({ threadId: null, activeTheme: "minimal", cards: {} });
  });

  it("saves nothing without a conversation; a failed save only warns", async () => {
    const api = fakeApi();
    api.putState.mockRejectedValue(new Error("500"));
    const warn = vi.spyOn(console, "warn").mockImplementation(() => undefined);
    const store = createArticleStore(api);
    store.setActiveTheme("warm");
    await vi.advanceTimersByTimeAsync(1000);
    expect(api.putState).not.toHaveBeenCalled();
    store.setThreadId("t1");
    store.flushState();
    await vi.advanceTimersByTimeAsync(0);
    expect(warn).toHaveBeenCalledWith("保存公众号写作状态失败：", expect.any(Error));
    warn.mockRestore();
  });

  it("prunes orphan cards: deletes their images, saves at once, leaves a pending save", async () => {
    const api = fakeApi();
    const store = createArticleStore(api);
    store.setThreadId("t1");
    await vi.advanceTimersByTimeAsync(0);
    store.setCard("keep", { path: "/k.png" });
    store.setCard("drop", { path: "/d.png" });
    store.setCard("bare", {});
    store.pruneOrphans(["keep"]);
    expect(api.deleteImage.mock.calls).toEqual([["/d.png"]]);
    expect(saved(api)).toEqual([["t1", { activeTheme: "minimal", cards: { keep: { path: "/k.png" } } }]]);
    await vi.advanceTimersByTimeAsync(400);
    expect(api.putState).toHaveBeenCalledTimes(2);
    store.pruneOrphans(["keep"]);
    expect(api.putState).toHaveBeenCalledTimes(2);
  });

  it("loads the image models, and none on failure", async () => {
    const api = fakeApi();
    const store = createArticleStore(api);
    await store.loadImageModels();
    expect(store.getState().imageModels).toEqual(["m1", "m2"]);
    api.imageModels.mockRejectedValueOnce(new Error("500"));
    await store.loadImageModels();
    expect(store.getState().imageModels).toEqual([]);
  });
});
