import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import { thread } from "../../stores/testThreads";
import { dateGroupOf } from "./dateGroups";
import { moveHighlight, switcherEntries } from "./switcherEntries";
import { buildSections, parentsOf, rootOf } from "./threadSections";
import { shortcutFor } from "./useSidebarShortcuts";

beforeEach(() => vi.stubEnv("TZ", "Asia/Shanghai"));
afterEach(() => vi.unstubAllEnvs());

// 2026-03-21 15:00 in Shanghai, a Saturday.
const now = new Date("2026-03-21T07:00:00Z");

describe("dateGroupOf", () => {
  it.each([
    ["2026-03-21T00:00:00+08:00", "今天"],
    ["2026-03-20T15:59:00Z", "昨天"], // 23:59 local yesterday
    ["2026-03-20T16:00:00", "今天"], // zone-less is UTC: midnight local today
    ["2026-03-15T12:00:00+08:00", "本周"], // six days ago
    ["2026-03-23T12:00:00+08:00", "本周"], // in the future
    ["2026-03-01T12:00:00+08:00", "本月"], // 20 days ago
    ["2026-02-28T12:00:00+08:00", "更早"],
    ["2025-03-21T12:00:00+08:00", "更早"],
    ["soon", "更早"],
    [undefined, "更早"],
  ])("%s → %s", (stamp, group) => {
    expect(dateGroupOf(stamp, now)).toBe(group);
  });
});

describe("buildSections", () => {
  const today = "2026-03-21T05:00:00Z";
  it("pins first, then channels in order of first appearance, then date groups with nested forks", () => {
    const list = [
      thread("pin", { pinned: true, updated_at: today }),
      thread("w1", { channel_id: "wx", updated_at: today }),
      thread("parent", { updated_at: today }),
      thread("child", { parent_id: "parent", updated_at: today }),
      thread("grandchild", { parent_id: "child", updated_at: "2026-03-01T00:00:00Z" }),
      thread("d1", { channel_id: "ding", updated_at: today }),
      thread("w2", { channel_id: "wx", updated_at: today }),
      thread("orphan-fork", { parent_id: "not-loaded", updated_at: "2026-03-20T10:00:00Z" }),
      thread("old", { updated_at: "2025-01-01T00:00:00Z" }),
    ];
    const sections = buildSections(list, now);
    expect(sections.pinned.map((n) => n.thread.id)).toEqual(["pin"]);
    expect(sections.channels.map((c) => [c.channelId, c.threads.map((t) => t.id)])).toEqual([
      ["wx", ["w1", "w2"]],
      ["ding", ["d1"]],
    ]);
    expect(sections.groups.map((g) => [g.group, g.nodes.map((n) => n.thread.id)])).toEqual([
      ["今天", ["parent"]],
      ["昨天", ["orphan-fork"]],
      ["更早", ["old"]],
    ]);
    const parent = sections.groups[0]!.nodes[0]!;
    expect(parent.children.map((n) => n.thread.id)).toEqual(["child"]);
    expect(parent.children[0]!.children.map((n) => n.thread.id)).toEqual(["grandchild"]);
  });

  it("shows the members of a parent cycle at the top level and nests what hangs off them", () => {
    const list = [
      thread("a", { parent_id: "b" }),
      thread("b", { parent_id: "a" }),
      thread("self", { parent_id: "self" }),
      thread("c", { parent_id: "a" }),
    ];
    const parents = parentsOf(list);
    expect([...parents]).toEqual([["c", "a"]]);
    expect(rootOf("c", parents)).toBe("a");
    const nodes = buildSections(list, now).groups.flatMap((g) => g.nodes);
    expect(nodes.map((n) => [n.thread.id, n.children.map((c) => c.thread.id)])).toEqual([
      ["a", ["c"]],
      ["b", []],
      ["self", []],
    ]);
  });

  it("does not nest a regular conversation under a channel conversation", () => {
    const list = [thread("ch", { channel_id: "wx" }), thread("fork", { parent_id: "ch" })];
    expect(buildSections(list, now).groups.flatMap((g) => g.nodes.map((n) => n.thread.id))).toEqual(["fork"]);
  });
});

describe("quick switcher", () => {
  const list = Array.from({ length: 15 }, (_, i) => thread(`t${i}`, { title: i === 3 ? "Alpha 报告" : `对话 ${i}` }));
  it.each([
    ["", 12, "t0"],
    ["   ", 12, "t0"],
    ["alpha", 1, "t3"],
    [" 报告 ", 1, "t3"],
    ["对话 1", 6, "t1"],
    ["无此对话", 0, undefined],
  ])("query %j", (query, count, first) => {
    const entries = switcherEntries(list, query);
    expect([entries.length, entries[0]?.id]).toEqual([count, first]);
  });

  it.each([
    [0, -1, 5, 0],
    [4, 1, 5, 4],
    [2, 1, 5, 3],
    [0, 1, 0, 0],
  ])("moving from %i by %i among %i gives %i", (at, step, count, expected) => {
    expect(moveHighlight(at, step, count)).toBe(expected);
  });
});

describe("shortcutFor", () => {
  const key = (k: string, mods: Partial<Record<"ctrlKey" | "metaKey" | "shiftKey", boolean>> = {}) => ({
    key: k,
    ctrlKey: false,
    metaKey: false,
    shiftKey: false,
    ...mods,
  });
  it.each([
    [key("n", { ctrlKey: true }), "newConversation"],
    [key("n", { metaKey: true }), "newConversation"],
    [key("u", { ctrlKey: true }), "quickSwitcher"],
    [key("N", { ctrlKey: true, shiftKey: true }), null],
    [key("U", { metaKey: true }), null],
    [key("u", { ctrlKey: true, shiftKey: true }), null],
    [key("n"), null],
    [key("k", { ctrlKey: true }), null],
  ])("%j → %s", (event, action) => {
    expect(shortcutFor(event)).toBe(action);
  });
});
