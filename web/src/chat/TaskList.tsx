import { Check, Circle, CircleDot, X } from "lucide-react";
import type { Todo } from "./model/sideEffects";

const ICONS = { pending: Circle, in_progress: CircleDot, completed: Check, cancelled: X };

/** The agent's task list for this conversation, above the composer. */
export function TaskList({ todos }: { todos: Todo[] }) {
  if (todos.length === 0) return null;
  return (
    <ul aria-label="任务列表" className="mx-auto flex w-full max-w-[var(--chat-reading-width)] flex-col gap-0.5 px-4 pb-1.5 text-[12.5px] text-ink-3">
      {todos.map((todo, index) => {
        const Icon = ICONS[todo.status];
        return (
          <li key={index} className="flex items-center gap-1.5" data-todo-status={todo.status}>
            <Icon size={12} className="shrink-0" />
            <span className={todo.status === "completed" || todo.status === "cancelled" ? "line-through" : ""}>{todo.content}</span>
          </li>
        );
      })}
    </ul>
  );
}
