import { describe, expect, it, vi } from "vitest";
import { createWorkDirStore, type WorkDirApi } from "./workDirStore";

function deferred<T>() {
  let resolve!: (value: T) => void;
  let reject!: (error: unknown) => void;
  const promise = new Promise<T>((ok, fail) => ((resolve = ok), (reject = fail)));
  return { promise, resolve, reject };
}

const api = (fields: Partial<WorkDirApi> = {}): WorkDirApi => ({
  getWorkdir: vi.fn(async () => "/w/a"),
  setWorkdir: vi.fn(async (_thread: string, path: string) => path),
  ...fields,
});

describe("workDirStore", () => {
  it("loads a conversation's folder, and none without a conversation", async () => {
    const store = createWorkDirStore(api());
    await store.load("t1");
    expect(store.getState()).toEqual({ workDir: "/w/a", loadedFor: "t1" });
    await store.load(null);
    expect(store.getState()).toEqual({ workDir: "", loadedFor: null });
  });

  it("a failed load gives no folder", async () => {
    const store = createWorkDirStore(api({ getWorkdir: vi.fn(async () => Promise.reject(new Error("500"))) }));
    await store.load("t1");
    expect(store.getState().workDir).toBe("");
  });

  it("drops the answer of an older load", async () => {
    const first = deferred<unknown>();
    const getWorkdir = vi.fn((thread: string) => (thread === "t1" ? first.promise : Promise.resolve("/w/b")));
    const store = createWorkDirStore(api({ getWorkdir }));
    const slow = store.load("t1");
    await store.load("t2");
    first.resolve("/w/a");
    await slow;
    expect(store.getState()).toEqual({ workDir: "/w/b", loadedFor: "t2" });
  });

  it("shows a selection at once and takes the server's answer", async () => {
    const answer = deferred<unknown>();
    const setWorkdir = vi.fn(() => answer.promise);
    const store = createWorkDirStore(api({ setWorkdir }));
    const selecting = store.select("/w/picked", "t1");
    expect(store.getState().workDir).toBe("/w/picked");
    answer.resolve("/w/picked/");
    await selecting;
    expect(setWorkdir).toHaveBeenCalledWith("t1", "/w/picked");
    expect(store.getState().workDir).toBe("/w/picked/");
  });

  it("keeps a draft without a conversation, which a new conversation then claims", async () => {
    const calls = api();
    const store = createWorkDirStore(calls);
    await store.select("/w/draft", null);
    expect(calls.setWorkdir).not.toHaveBeenCalled();
    store.claimDraft("t9");
    expect(store.getState()).toEqual({ workDir: "/w/draft", loadedFor: "t9" });
  });

  it("clearing selects the empty folder", async () => {
    const calls = api();
    const store = createWorkDirStore(calls);
    await store.clear("t1");
    expect(calls.setWorkdir).toHaveBeenCalledWith("t1", "");
    expect(store.getState().workDir).toBe("");
  });
});
