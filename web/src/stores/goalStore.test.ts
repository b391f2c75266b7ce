import { afterEach, beforeEach, describe, expect, it, vi } from "vitest";
import type { Goal } from "./goalRecord";
import { GOAL_RUNS_KEY } from "./goalRuns";
import { createGoalStore, type GoalApi } from "./goalStore";

const GOAL: Goal = { title: "上线", scope: "", constraints: "", stop_conditions: "", criteria: [], status: "intake" };

function memoryStorage(initial: Record<string, string> = {}) {
  const items = new Map(Object.entries(initial));
  return {
    getItem: (key: string) => items.get(key) ?? null,
    setItem: (key: string, value: string) => void items.set(key, value),
  };
}

function harness(api: Partial<GoalApi> = {}) {
  let now = 1_000;
  const store = createGoalStore(
    { get: vi.fn(async () => ({ ...GOAL })), put: vi.fn(async (_thread, goal) => goal), remove: vi.fn(async () => undefined), ...api },
    () => now,
  );
  return { store, tick: (ms: number) => (now += ms) };
}

describe("goal store", () => {
  beforeEach(() => {
    vi.stubGlobal("localStorage", memoryStorage());
  });
  afterEach(() => {
    vi.unstubAllGlobals();
  });

  it("drops the answer of a conversation it no longer holds", async () => {
    const answers: Array<(value: unknown) => void> = [];
    const { store } = harness({ get: vi.fn(() => new Promise((resolve) => answers.push(resolve))) });
    const first = store.fetch("t1");
    void store.fetch("t2");
    answers[0]!(GOAL);
    await first;
    expect(store.getState()).toMatchObject({ threadId: "t2", goal: null, loading: true });
  });

  it("keeps the run clock per conversation in local storage and ends a run once", async () => {
    const { store, tick } = harness();
    await store.fetch("t1");
    store.startRun();
    tick(5_000);
    store.endRun();
    tick(5_000);
    store.endRun();
    expect(JSON.parse(localStorage.getItem(GOAL_RUNS_KEY)!)).toEqual({ t1: { start: 1_000, end: 6_000 } });
    await store.fetch("t2");
    expect(store.getState()).toMatchObject({ runStartedAt: null, runEndedAt: null });
    await store.fetch("t1");
    expect(store.getState()).toMatchObject({ runStartedAt: 1_000, runEndedAt: 6_000 });
  });

  it.each(["not json", "[1]", JSON.stringify({ t1: { start: "soon", end: null } })])("unreadable clocks (%s) count as none", async (stored) => {
    vi.stubGlobal("localStorage", memoryStorage({ [GOAL_RUNS_KEY]: stored }));
    const { store } = harness();
    await store.fetch("t1");
    expect(store.getState()).toMatchObject({ runStartedAt: null, runEndedAt: null, goal: GOAL });
  });

  it("a save makes the store hold the conversation and its answered goal; a failure is the caller's", async () => {
    const put = vi.fn().mockRejectedValueOnce(new Error("保存目标失败 (500)")).mockImplementation(async (_thread, goal) => goal);
    const { store } = harness({ put });
    await store.fetch("t1");
    await expect(store.save("t1", { ...GOAL, status: "active" })).rejects.toThrow("保存目标失败 (500)");
    expect(store.getState().goal).toEqual(GOAL);
    await store.save("t2", { ...GOAL, title: "新" });
    expect(store.getState()).toMatchObject({ threadId: "t2", goal: { title: "新" } });
    expect(put).toHaveBeenLastCalledWith("t2", expect.not.objectContaining({ created_at: expect.anything() }));
  });
});
