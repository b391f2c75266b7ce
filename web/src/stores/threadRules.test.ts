import { afterEach, describe, expect, it, vi } from "vitest";
import { forkTitle } from "./forkTitle";
import { pickDefaultThread } from "./pickDefaultThread";
import { thread } from "./testThreads";
import { isToday } from "./threadDates";

describe("forkTitle", () => {
  it.each([
    ["T", 0, "T · 分支"],
    ["T · 分支 2", 2, "T · 分支 3"],
    ["T · 分支", 1, "T · 分支 2"],
    ["T·分支3", 0, "T · 分支"],
    ["T · 分支 2 ", 0, "T · 分支 2 · 分支"],
    ["分支 T", 0, "分支 T · 分支"],
    ["", 0, "未命名对话 · 分支"],
    [undefined, 3, "未命名对话 · 分支 4"],
  ])("%j with %i children gives %j", (title, children, expected) => {
    expect(forkTitle(title, children)).toBe(expected);
  });
});

describe("isToday and pickDefaultThread (Shanghai, 2026-03-10 10:00 local)", () => {
  afterEach(() => vi.unstubAllEnvs());
  const now = new Date("2026-03-10T02:00:00Z");

  it.each([
    ["2026-03-09T16:30:00", true], // zone-less: UTC, 00:30 local today
    ["2026-03-09T15:30:00Z", false], // 23:30 local yesterday
    ["2026-03-10T23:00:00+08:00", true],
    ["2026-03-09T23:00:00+08:00", false],
    ["not a time", false],
    ["", false],
  ])("isToday(%j) = %s", (stamp, expected) => {
    vi.stubEnv("TZ", "Asia/Shanghai");
    expect(isToday(stamp, now)).toBe(expected);
  });

  const today = "2026-03-10T01:00:00Z";
  const older = "2026-03-01T01:00:00Z";
  it.each([
    ["first unpinned of today", [thread("pt", { pinned: true, updated_at: today }), thread("o", { updated_at: older }), thread("t", { updated_at: today })], "t"],
    ["first unpinned", [thread("p", { pinned: true }), thread("o1", { updated_at: older }), thread("o2", { updated_at: older })], "o1"],
    ["only pinned", [thread("p1", { pinned: true }), thread("p2", { pinned: true })], "p1"],
    ["empty", [], null],
  ])("%s", (_name, list, expected) => {
    expect(pickDefaultThread(list, undefined, now)).toBe(expected);
  });

  it("applies the filter first", () => {
    const list = [thread("a"), thread("w", { bound_skill: "wechat_writer" })];
    expect(pickDefaultThread(list, (t) => t.bound_skill === "wechat_writer", now)).toBe("w");
    expect(pickDefaultThread(list, () => false, now)).toBeNull();
  });
});
