import { describe, expect, it } from "vitest";
import { currentActivityText, liveElapsed, processedTitle } from "./activity";
import { toolItem } from "./stepFixtures";

describe("processed header", () => {
  it.each<[string, Parameters<typeof processedTitle>[0], string]>([
    ["live with a running command", { live: true, elapsedMs: 5_000, activity: toolItem("code_run", { code: "npm test" }, { state: "running" }), turnCount: 1 }, "正在运行 npm test 5s · 1 Turn"],
    ["live with nothing running", { live: true, elapsedMs: 500, activity: null, turnCount: 3 }, "思考中 · 3 Turns"],
    ["done", { live: false, elapsedMs: 65_000, activity: null, turnCount: 2 }, "已处理 1m 5s · 2 Turns"],
    ["done in under a second", { live: false, elapsedMs: 200, activity: null, turnCount: 0 }, "已处理"],
  ])("%s", (_, input, expected) => {
    expect(processedTitle(input)).toBe(expected);
  });

  it("names a running search by its query, not its chips", () => {
    expect(currentActivityText(toolItem("memory_search", { query: "偏好" }, { state: "running" }))).toBe("正在搜索 偏好");
  });

  it("collapses white space and cuts the target to 40 characters", () => {
    const item = toolItem("browser_action", { query: `a  b ${"c".repeat(60)}` }, { state: "running" });
    expect(currentActivityText(item)).toBe(`正在搜索网页 ${`“a b ${"c".repeat(60)}”`.slice(0, 40)}…`);
  });

  it.each<[number, number | null, number, number]>([
    [4_000, 1_000, 3_000, 4_000],
    [1_000, 1_000, 9_000, 8_000],
    [1_000, null, 9_000, 1_000],
  ])("stored %d since %s at %d is %d", (stored, startedAt, now, expected) => {
    expect(liveElapsed(stored, startedAt, now)).toBe(expected);
  });
});
