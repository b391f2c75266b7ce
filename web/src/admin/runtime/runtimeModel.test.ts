import { describe, expect, it } from "vitest";
import { pathOf, readRuntimes, runtimeIcon, taskStatus } from "./runtimeModel";

describe("runtimes", () => {
  const [found, missing, other] = readRuntimes([
    { id: "korvel", kind: "korvel-cli", local: { installed: true, path: "/bin/korvel", error: "x" } },
    { id: "claude-cli", local: { installed: false, error: "未找到" } },
    { id: "aider", kind: "aider" },
  ]);

  it("the path column: the path, else the scan's error, else a dash", () => {
    expect([found, missing, other].map((runtime) => pathOf(runtime!))).toEqual(["/bin/korvel", "未找到", "—"]);
  });

  it("icons go by kind or id", () => {
    expect([found, missing, other].map((runtime) => runtimeIcon(runtime!))).toEqual(["korvel", "claude", null]);
  });

  it.each([
    ["completed", "已完成"],
    ["done", "已完成"],
    ["running", "运行中"],
    ["failed", "失败"],
    ["todo", "待处理"],
    ["paused", "paused"],
    ["", "未知"],
  ])("status %j reads %j", (status, label) => expect(taskStatus(status).label).toBe(label));
});
