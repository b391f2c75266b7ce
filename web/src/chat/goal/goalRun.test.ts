import { describe, expect, it, vi } from "vitest";
import type { Goal } from "../../stores/goalRecord";
import { runGoal } from "./goalRun";

const GOAL: Goal = { title: "上线", scope: "", constraints: "", stop_conditions: "", criteria: [], status: "paused" };

function deps(overrides: { running?: boolean; save?: () => Promise<unknown>; sent?: boolean } = {}) {
  return {
    isRunning: () => overrides.running ?? false,
    save: vi.fn(overrides.save ?? (async () => ({}))),
    send: vi.fn(async () => overrides.sent ?? true),
  };
}

describe("starting a goal", () => {
  it("saves it as active and sends the start message to its conversation", async () => {
    const d = deps();
    const done = vi.fn();
    await runGoal({ threadId: "t1", goal: GOAL, done }, d);
    expect(d.save).toHaveBeenCalledWith("t1", { ...GOAL, status: "active" });
    expect(d.send).toHaveBeenCalledWith("t1", "开始执行目标：「上线」。请对照成功标准逐条推进；完成后用 goal_update 附上可验证证据。");
    expect(done).toHaveBeenCalledOnce();
  });

  it("does nothing while a run is going on", async () => {
    const d = deps({ running: true });
    const done = vi.fn();
    await runGoal({ threadId: "t1", goal: GOAL, done }, d);
    expect(d.save).not.toHaveBeenCalled();
    expect(done).toHaveBeenCalledOnce();
  });

  it.each([
    ["a refused send", deps({ sent: false })],
    ["a failed save", deps({ save: vi.fn().mockRejectedValueOnce(new Error("500")).mockResolvedValue({}) })],
  ])("puts the earlier status back after %s", async (_name, d) => {
    vi.spyOn(console, "error").mockImplementation(() => undefined);
    const done = vi.fn();
    await runGoal({ threadId: "t1", goal: GOAL, done }, d);
    expect(d.save).toHaveBeenLastCalledWith("t1", GOAL);
    expect(console.error).toHaveBeenCalledWith("启动目标失败:", expect.anything());
    expect(done).toHaveBeenCalledOnce();
  });
});
