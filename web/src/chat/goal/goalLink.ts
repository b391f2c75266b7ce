import { apiClient } from "../../api";
import { asGoal } from "../../stores/goalRecord";
import { goalStore } from "../../stores/goalStore";
import type { GoalLink } from "../session/goalLink";

/** The chat session's way to the goal store. */
export const goalLink: GoalLink = {
  fetch: (thread) => void goalStore.fetch(thread),
  read: (thread) => apiClient.goal.get(thread).then(asGoal, () => null),
  store: (thread, goal) => {
    const read = asGoal(goal);
    if (read) goalStore.setGoal(thread, read);
  },
  save: (thread, goal) => goalStore.save(thread, goal),
  isActive: (thread) => {
    const { threadId, goal } = goalStore.getState();
    return threadId === thread && goal?.status === "active";
  },
  startRun: () => goalStore.startRun(),
  endRun: () => goalStore.endRun(),
};
