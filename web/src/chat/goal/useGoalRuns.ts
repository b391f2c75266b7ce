import { useEffect } from "react";
import { goalStore } from "../../stores/goalStore";
import type { ChatSession } from "../session/chatSession";
import { GOAL_RUN_EVENT, runGoal, type GoalRunDetail } from "./goalRun";

/** Starts the goals the goal viewer asks for, in the chat session. */
export function useGoalRuns(session: ChatSession): void {
  useEffect(() => {
    const start = (event: Event) => {
      const { detail } = event as CustomEvent<GoalRunDetail>;
      void runGoal(detail, {
        isRunning: () => session.getState().running,
        save: (thread, goal) => goalStore.save(thread, goal),
        send: (thread, text) => session.send(text, [], { thread }),
      });
    };
    window.addEventListener(GOAL_RUN_EVENT, start);
    return () => window.removeEventListener(GOAL_RUN_EVENT, start);
  }, [session]);
}
