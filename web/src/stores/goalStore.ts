// The goal of the open conversation, its run clock and whether the goal dialog is
// open. Answers for a conversation the store no longer holds are dropped.

import { apiClient } from "../api";
import { createStore, useStore } from "./createStore";
import { asGoal, goalFields, type Goal } from "./goalRecord";
import { readRunClock, writeRunClock } from "./goalRuns";

export interface GoalState {
  threadId: string | null;
  goal: Goal | null;
  loading: boolean;
  runStartedAt: number | null;
  runEndedAt: number | null;
  dialogOpen: boolean;
}

export const initialGoalState: GoalState = {
  threadId: null,
  goal: null,
  loading: false,
  runStartedAt: null,
  runEndedAt: null,
  dialogOpen: false,
};

export interface GoalApi {
  get(thread: string): Promise<unknown>;
  put(thread: string, goal: ReturnType<typeof goalFields>): Promise<unknown>;
  remove(thread: string): Promise<unknown>;
}

function readRunClockState(thread: string): Pick<GoalState, "runStartedAt" | "runEndedAt"> {
  const clock = readRunClock(thread);
  return { runStartedAt: clock.start, runEndedAt: clock.end };
}

export function createGoalStore(api: GoalApi, now: () => number = Date.now) {
  const store = createStore<GoalState>(initialGoalState);
  const { getState: get, setState: set } = store;

  function persistClock(): void {
    const { threadId, runStartedAt, runEndedAt } = get();
    if (threadId !== null) writeRunClock(threadId, { start: runStartedAt, end: runEndedAt });
  }

  return {
    ...store,
    async fetch(thread: string): Promise<void> {
      set({ threadId: thread, loading: true, ...readRunClockState(thread) });
      let goal: Goal | null = null;
      try {
        goal = asGoal(await api.get(thread));
      } catch {
        // An unreadable goal shows the empty state.
      }
      if (get().threadId === thread) set({ goal, loading: false });
    },
    /** Saves the goal; the failure is the caller's to show. */
    async save(thread: string, goal: Goal): Promise<Goal | null> {
      const saved = asGoal(await api.put(thread, goalFields(goal)));
      if (get().threadId !== thread) set({ ...readRunClockState(thread), threadId: thread });
      set({ goal: saved });
      return saved;
    },
    async clear(thread: string): Promise<void> {
      await api.remove(thread);
      if (get().threadId === thread) set({ goal: null });
    },
    setGoal(thread: string, goal: Goal | null): void {
      if (get().threadId === thread) set({ goal });
    },
    startRun(): void {
      set({ runStartedAt: now(), runEndedAt: null });
      persistClock();
    },
    endRun(): void {
      const { runStartedAt, runEndedAt } = get();
      if (runStartedAt === null || runEndedAt !== null) return;
      set({ runEndedAt: now() });
      persistClock();
    },
    openDialog: () => set({ dialogOpen: true }),
    closeDialog: () => set({ dialogOpen: false }),
  };
}

export type GoalStore = ReturnType<typeof createGoalStore>;

export const goalStore = createGoalStore({
  get: (thread) => apiClient.goal.get(thread),
  put: (thread, goal) => apiClient.goal.put(thread, goal),
  remove: (thread) => apiClient.goal.remove(thread),
});

export function useGoalStore<T>(selector: (state: GoalState) => T): T {
  return useStore(goalStore, selector);
}
