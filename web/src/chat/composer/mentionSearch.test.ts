import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { MentionSearch, type SearchEntry } from "./mentionSearch";

beforeEach(() => vi.useFakeTimers());
afterEach(() => vi.useRealTimers());

describe("MentionSearch", () => {
  it("searches 120 ms after the last change only", async () => {
    const search = vi.fn(async () => [{ path: "/w/a.ts", rel_path: "a.ts", name: "a.ts" }]);
    const results: Array<[SearchEntry[], string]> = [];
    const mentions = new MentionSearch(search, (entries, query) => results.push([entries, query]));
    mentions.update("/w", "a");
    await vi.advanceTimersByTimeAsync(100);
    mentions.update("/w", "ab");
    await vi.advanceTimersByTimeAsync(119);
    expect(search).not.toHaveBeenCalled();
    await vi.advanceTimersByTimeAsync(1);
    expect(search).toHaveBeenCalledTimes(1);
    expect(search.mock.calls[0]?.slice(0, 2)).toEqual(["/w", "ab"]);
    expect(results).toEqual([[[{ path: "/w/a.ts", rel_path: "a.ts", name: "a.ts" }], "ab"]]);
  });

  it("aborts a running request when the query changes and drops its answer", async () => {
    const signals: AbortSignal[] = [];
    let finishFirst: (value: unknown) => void = () => {};
    const search = vi.fn((_root: string, q: string, signal: AbortSignal) => {
      signals.push(signal);
      return q === "a" ? new Promise((resolve) => (finishFirst = resolve)) : Promise.resolve([{ path: "/w/b", name: "b" }]);
    });
    const results: string[] = [];
    const mentions = new MentionSearch(search, (entries, query) => results.push(`${query}:${entries.map((e) => e.name)}`));
    mentions.update("/w", "a");
    await vi.advanceTimersByTimeAsync(120);
    mentions.update("/w", "b");
    expect(signals[0]?.aborted).toBe(true);
    finishFirst([{ path: "/w/a", name: "a" }]);
    await vi.advanceTimersByTimeAsync(120);
    expect(results).toEqual(["b:b"]);
  });

  it("keeps usable entries only and fills missing names", async () => {
    const search = vi.fn(async () => [{ path: "/w/src/x.ts", rel_path: "src/x.ts" }, { name: "no path" }, null]);
    const results: SearchEntry[][] = [];
    const mentions = new MentionSearch(search, (entries) => results.push(entries));
    mentions.update("/w", "");
    await vi.advanceTimersByTimeAsync(120);
    expect(results).toEqual([[{ path: "/w/src/x.ts", rel_path: "src/x.ts", name: "x.ts" }]]);
  });

  it("a failed search is silent", async () => {
    const onEntries = vi.fn();
    const mentions = new MentionSearch(async () => Promise.reject(new Error("500")), onEntries);
    mentions.update("/w", "a");
    await vi.advanceTimersByTimeAsync(120);
    expect(onEntries).not.toHaveBeenCalled();
  });
});
