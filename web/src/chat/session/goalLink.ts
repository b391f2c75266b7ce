import type { Goal } from "../../stores/goalRecord";

/** What the chat session needs of the page's goal store. */
export interface GoalLink {
  /** Loads the conversation's goal into the store. */
  fetch(thread: string): void;
  /** The conversation's goal as the server has it now, or null (also on failure). */
  read(thread: string): Promise<Goal | null>;
  /** Puts a goal from the stream into the store, when the store holds the conversation. */
  store(thread: string, goal: unknown): void;
  /** Saves a goal to the conversation; rejects with the server's reason. */
  save(thread: string, goal: Goal): Promise<unknown>;
  /** Whether the store holds the conversation's goal with status "active". */
  isActive(thread: string): boolean;
  startRun(): void;
  endRun(): void;
}
