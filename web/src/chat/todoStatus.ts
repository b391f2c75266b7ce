import type { Todo } from "./model/sideEffects";

export type TodoListStatus = "running" | "success" | "error" | "paused" | "idle";

export interface TodoStatusInputs {
  goalPaused: boolean;
  running: boolean;
  todosThisRun: boolean;
  todoError: boolean;
  todos: readonly Todo[];
}

/** The status the task list shows for the open conversation. */
export function todoListStatus({ goalPaused, running, todosThisRun, todoError, todos }: TodoStatusInputs): TodoListStatus {
  if (goalPaused) return "paused";
  if (running && todosThisRun) return "running";
  if (todoError) return "error";
  const finished = todos.length > 0 && todos.every((todo) => todo.status === "completed" || todo.status === "cancelled");
  return finished ? "success" : "idle";
}
