/** One event of an answer stream. */
export type AgentEvent = { type: string } & Record<string, unknown>;
