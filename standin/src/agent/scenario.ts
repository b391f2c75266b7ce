import type { AgentEvent } from "./events";

/** What a scripted answer can ask of the run that plays it. */
export interface AgentContext {
  /** The user's message as sent. */
  message: string;
  /** Waits the given time (scaled by the configured pace); rejects when the run is cancelled. */
  pause(ms: number): Promise<void>;
  /** Waits for the user's answer to the open question. */
  waitForReply(): Promise<string>;
}

/** A scripted answer: the events in order, with pauses and questions in between. */
export type Scenario = (context: AgentContext) => AsyncGenerator<AgentEvent, void, undefined>;
