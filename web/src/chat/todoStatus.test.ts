import { expect, it } from "vitest";
import type { Todo } from "./model/sideEffects";
import { todoListStatus, type TodoListStatus } from "./todoStatus";

const done: Todo[] = [{ content: "a", status: "completed" }, { content: "b", status: "cancelled" }];
const open: Todo[] = [{ content: "a", status: "in_progress" }];
const base = { goalPaused: false, running: false, todosThisRun: false, todoError: false, todos: open };

it.each<[string, Partial<typeof base>, TodoListStatus]>([
  ["a paused goal wins over a run", { goalPaused: true, running: true, todosThisRun: true }, "paused"],
  ["running with todos of this run", { running: true, todosThisRun: true }, "running"],
  ["running with older todos only", { running: true }, "idle"],
  ["after an error", { todoError: true, todos: done }, "error"],
  ["every todo completed or cancelled", { todos: done }, "success"],
  ["open todos", {}, "idle"],
  ["no todos", { todos: [] }, "idle"],
])("%s", (_name, inputs, status) => {
  expect(todoListStatus({ ...base, ...inputs })).toBe(status);
});
