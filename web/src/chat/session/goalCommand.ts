const GOAL_COMMAND = /^\/goal\s/;

/** The goal text of a "/goal" message (empty when nothing follows), or null for any other message. */
export function goalTextOf(text: string): string | null {
  return GOAL_COMMAND.test(text) ? text.slice("/goal".length).trim() : null;
}
