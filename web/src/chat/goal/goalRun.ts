// Starting or resuming a goal: the viewer asks with the window event "goal-run",
// the chat view saves the goal as active and sends the start message.

import type { Goal } from "../../stores/goalRecord";

export const GOAL_RUN_EVENT = "goal-run";

export interface GoalRunDetail {
  threadId: string;
  goal: Goal;
  /** Releases the viewer's button, whatever happened. */
  done(): void;
}

export function requestGoalRun(detail: GoalRunDetail): void {
  window.dispatchEvent(new CustomEvent<GoalRunDetail>(GOAL_RUN_EVENT, { detail }));
}

export const startMessage = (title: string) =>
  `开始执行目标：「${title}」。请对照成功标准逐条推进；完成后用 goal_update 附上可验证证据。`;

export interface GoalRunDeps {
  isRunning(): boolean;
  save(thread: string, goal: Goal): Promise<unknown>;
  /** Sends a message to the conversation; false when the send was refused. */
  send(thread: string, text: string): Promise<boolean>;
}

/** Saves the goal as active and sends the start message; a failure puts the earlier status back. */
export async function runGoal({ threadId, goal, done }: GoalRunDetail, deps: GoalRunDeps): Promise<void> {
  try {
    if (deps.isRunning()) return;
    try {
      await deps.save(threadId, { ...goal, status: "active" });
      if (!(await deps.send(threadId, startMessage(goal.title)))) throw new Error("发送被拒绝");
    } catch (error) {
      console.error("启动目标失败:", error);
      await deps.save(threadId, goal).catch(() => undefined);
    }
  } finally {
    done();
  }
}
