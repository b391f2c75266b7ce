import { describe, expect, it } from "vitest";
import { formatMemoryDate, todoMarker, typeLabel } from "./memoryFormat";

describe("memory formats", () => {
  it.each([
    ["pending", "[ ]"],
    ["in_progress", "[~]"],
    ["completed", "[x]"],
    ["cancelled", "[-]"],
    ["blocked", "[ ]"],
  ])("todo %s is marked %s", (status, marker) => {
    expect(todoMarker(status)).toBe(marker);
  });

  it.each([
    ["identity", "身份"],
    ["preference", "偏好"],
    ["howto", "做法"],
    ["env", "环境"],
    ["misc", "misc"],
    ["", "未分类"],
    [null, "未分类"],
  ])("type %s reads %s", (type, label) => {
    expect(typeLabel(type)).toBe(label);
  });

  it.each([
    ["2026-03-04", "2026/03/04"],
    ["2026-03-04T09:05:00", "03/04 09:05"],
    ["2026-03-04 09:05", "2026/03/04"],
    ["下周", "下周"],
    [null, "—"],
  ])("date %s reads %s in local time", (value, text) => {
    expect(formatMemoryDate(value)).toBe(text);
  });

  it("a date counts as local midnight, whatever the zone", () => {
    const midnight = new Date(2026, 2, 4).toLocaleDateString("zh-CN", { year: "numeric", month: "2-digit", day: "2-digit" });
    expect(formatMemoryDate("2026-03-04")).toBe(midnight);
    expect(formatMemoryDate(null, "从未")).toBe("从未");
  });
});
