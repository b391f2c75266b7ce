import { describe, expect, it } from "vitest";
import { mergeFirstPage, mergeNextPage, sameThread, sameThreadList, sortThreads } from "./threadOrder";
import type { Conversation } from "../api";
import { thread, threadsNewestFirst } from "./testThreads";

describe("sortThreads", () => {
  it("puts pinned first, then the newest, keeping the order of equal keys", () => {
    const list = [
      thread("old", { updated_at: "2026-01-01T00:00:00Z" }),
      thread("a", { updated_at: "2026-02-01T00:00:00Z" }),
      thread("pinned-old", { updated_at: "2025-01-01T00:00:00Z", pinned: true }),
      thread("b", { updated_at: "2026-02-01T00:00:00Z" }),
      thread("new", { updated_at: "2026-03-01T00:00:00Z" }),
    ];
    expect(sortThreads(list).map((t) => t.id)).toEqual(["pinned-old", "new", "a", "b", "old"]);
  });
});

describe("sameThread", () => {
  const base = thread("x", { title: "T", extra: 1 });
  it.each([
    ["identical fields, other extras", { extra: 2 }, true],
    ["title", { title: "U" }, false],
    ["updated_at", { updated_at: "2027-01-01T00:00:00Z" }, false],
    ["pinned", { pinned: true }, false],
    ["favorite", { favorite: true }, false],
    ["parent_id", { parent_id: "p" }, false],
    ["bound_skill", { bound_skill: "wechat_writer" }, false],
    ["channel_id", { channel_id: "c" }, false],
    ["channel_peer_id", { channel_peer_id: "peer" }, false],
    ["channel_id null vs absent", { channel_id: undefined }, false],
  ])("%s", (_name, changes, same) => {
    expect(sameThread(base, { ...base, ...changes })).toBe(same);
  });

  it("compares lists position by position", () => {
    const [a, b] = [thread("a"), thread("b")];
    expect(sameThreadList([a, b], [{ ...a }, b])).toBe(true);
    expect(sameThreadList([a, b], [b, a])).toBe(false);
    expect(sameThreadList([a], [a, b])).toBe(false);
  });
});

describe("mergeFirstPage", () => {
  it("keeps the list object when the fresh page equals the loaded head", () => {
    const existing = threadsNewestFirst(15);
    const fresh = existing.map((t) => ({ ...t }));
    expect(mergeFirstPage(existing, fresh)).toBe(existing);
  });

  it("drops a record missing from the covered head and keeps the paged records at the end", () => {
    const head = threadsNewestFirst(15);
    const paged = threadsNewestFirst(5, "p").map((t) => ({ ...t, updated_at: "2025-01-01T00:00:00.000Z" }));
    const existing = [...head, ...paged];
    const fresh = [...head.filter((t) => t.id !== "t3").map((t) => ({ ...t })), thread("t15", { updated_at: "2026-02-01T00:00:00Z" })];
    const merged = mergeFirstPage(existing, fresh);
    expect(merged.map((t) => t.id)).toEqual([...fresh.map((t) => t.id), ...paged.map((t) => t.id)]);
    expect(merged[0]).toBe(existing[0]);
    expect(merged.slice(-5).every((t, i) => t === paged[i])).toBe(true);
  });

  it("takes a changed record and keeps the unchanged ones identical", () => {
    const existing = threadsNewestFirst(3);
    const fresh = [{ ...existing[0]!, title: "新标题" }, { ...existing[1]! }, { ...existing[2]! }];
    const merged = mergeFirstPage(existing, fresh);
    expect(merged).not.toBe(existing);
    expect(merged[0]).toBe(fresh[0]);
    expect(merged[1]).toBe(existing[1]);
  });

  it("covers every loaded record when the list is not longer than the page", () => {
    const existing = threadsNewestFirst(2);
    const fresh = [{ ...existing[0]! }, thread("x", { updated_at: "2020-01-01T00:00:00Z" })];
    expect(mergeFirstPage(existing, fresh).map((t) => t.id)).toEqual(["t0", "x"]);
  });

  it("keeps loaded records beyond a shorter page", () => {
    const existing = threadsNewestFirst(3);
    expect(mergeFirstPage(existing, [{ ...existing[0]! }])).toBe(existing);
  });
});

describe("mergeNextPage", () => {
  it("adds new records, replaces changed ones, sorts, and keeps identity when nothing changed", () => {
    const existing = threadsNewestFirst(3);
    expect(mergeNextPage(existing, existing.map((t) => ({ ...t })))).toBe(existing);
    const older = thread("older", { updated_at: "2020-01-01T00:00:00Z" });
    const pinned = { ...existing[2]!, pinned: true };
    const merged = mergeNextPage(existing, [older, pinned]);
    expect(merged.map((t) => t.id)).toEqual(["t2", "t0", "t1", "older"]);
    expect(merged[1]).toBe(existing[0]);
    expect(merged[0]).toBe(pinned);
  });

  const minutesAgo = (minutes: number) => new Date(Date.UTC(2026, 2, 1, 12, 0, 0) - minutes * 60_000).toISOString();
  it.each([
    ["an older page goes to the end", [thread("p0", { updated_at: minutesAgo(10) }), thread("p1", { updated_at: minutesAgo(11) })]],
    ["records newer than the whole list go first", [thread("n0", { updated_at: minutesAgo(-5) })]],
    ["a page out of order interleaves", [thread("a", { updated_at: minutesAgo(2.5) }), thread("b", { updated_at: minutesAgo(0.5) }), thread("c", { updated_at: minutesAgo(9) })]],
    ["a pinned record goes before all unpinned", [thread("pin", { updated_at: minutesAgo(30), pinned: true })]],
    ["a loaded record that became newer moves up", [thread("t4", { updated_at: minutesAgo(-1) })]],
    ["a loaded record that became older moves down", [thread("t1", { updated_at: minutesAgo(20) })]],
    ["an empty page", []],
  ])("gives the sorted order: %s", (_name, page) => {
    const existing = threadsNewestFirst(6);
    const byId = new Map(existing.map((t) => [t.id, t]));
    page.forEach((t) => byId.set(t.id, t));
    expect(mergeNextPage(existing, page).map((t) => t.id)).toEqual(sortThreads([...byId.values()]).map((t) => t.id));
  });

  it("replaces a record whose title changed in its place and keeps the others identical", () => {
    const existing = threadsNewestFirst(4);
    const renamed = { ...existing[1]!, title: "新标题" };
    const merged = mergeNextPage(existing, [renamed, { ...existing[3]! }]);
    expect(merged.map((t) => t.id)).toEqual(["t0", "t1", "t2", "t3"]);
    expect(merged[1]).toBe(renamed);
    expect([merged[0], merged[2], merged[3]]).toEqual([existing[0], existing[2], existing[3]]);
    expect(merged[3]).toBe(existing[3]);
  });

  it("looks at a few loaded records per page instead of sorting the whole list", () => {
    let keyReads = 0;
    const counted = (record: Conversation): Conversation => {
      const { updated_at, pinned, ...rest } = record;
      return Object.defineProperties(rest, {
        updated_at: { enumerable: true, get: () => (keyReads++, updated_at) },
        pinned: { enumerable: true, get: () => (keyReads++, pinned) },
      }) as Conversation;
    };
    const existing = threadsNewestFirst(10_000).map(counted);
    const page = threadsNewestFirst(15, "next").map((t, i) => ({ ...t, updated_at: minutesAgo(20_000 + i) }));
    keyReads = 0;
    const merged = mergeNextPage(existing, page);
    expect(merged).toHaveLength(10_015);
    expect(merged.slice(-15).map((t) => t.id)).toEqual(page.map((t) => t.id));
    expect(keyReads).toBeLessThan(2_000);
  });
});
