// What a batch of stream events means for the rest of the view besides the
// message itself: the task list, the goal, the question state.

import { objectField, type ChatEvent } from "./events";

export type TodoStatus = "pending" | "in_progress" | "completed" | "cancelled";

export interface Todo {
  content: string;
  status: TodoStatus;
}

export type SideEffect =
  | { kind: "todos"; todos: Todo[] }
  | { kind: "refetch-goal" }
  | { kind: "store-goal"; goal: unknown; openGoalTab: boolean }
  | { kind: "end-goal-clock" }
  | { kind: "asking"; asking: boolean }
  | { kind: "todo-error" };

const TODO_STATUSES: ReadonlySet<string> = new Set(["pending", "in_progress", "completed", "cancelled"]);

/** The list when every item is a todo, else null. */
export function asTodos(value: unknown): Todo[] | null {
  if (!Array.isArray(value)) return null;
  const valid = value.every((item: unknown) => {
    if (typeof item !== "object" || item === null) return false;
    const { content, status } = item as Record<string, unknown>;
    return typeof content === "string" && typeof status === "string" && TODO_STATUSES.has(status);
  });
  return valid ? value.map((item: Todo) => ({ content: item.content, status: item.status })) : null;
}

const REFETCHING_GOAL_EVENTS = new Set(["goal_continue", "goal_audit", "goal_audit_confirmation_required", "goal_stopped"]);

/** The side effect of one event, or null. */
export function sideEffectOf(event: ChatEvent): SideEffect | null {
  switch (event.type) {
    case "tool_start": {
      if (event.name !== "todo_write") return null;
      const todos = asTodos(objectField(event, "args").todos);
      return todos ? { kind: "todos", todos } : null;
    }
    case "tool_end":
      return event.name === "goal_update" && event.is_error !== true ? { kind: "refetch-goal" } : null;
    case "goal_proposal":
      return { kind: "store-goal", goal: event.goal, openGoalTab: true };
    case "goal_complete":
      return { kind: "store-goal", goal: event.goal, openGoalTab: false };
    case "stream_end":
      return { kind: "end-goal-clock" };
    case "ask_user":
      return { kind: "asking", asking: true };
    case "ask_user_answered":
      return { kind: "asking", asking: false };
    case "todos": {
      const todos = asTodos(event.items);
      return todos ? { kind: "todos", todos } : null;
    }
    case "error":
      return { kind: "todo-error" };
    default:
      return REFETCHING_GOAL_EVENTS.has(event.type) ? { kind: "refetch-goal" } : null;
  }
}
