// The agent's task list for the open conversation, above the composer.

import { Check, ChevronDown, Circle, Loader2, Pause, X } from "lucide-react";
import { useEffect, useRef, useState } from "react";
import { cn } from "../shared/cn";
import type { Todo } from "./model/sideEffects";
import type { TodoListStatus } from "./todoStatus";

const BADGES: Partial<Record<TodoListStatus, { text: string; className: string }>> = {
  running: { text: "进行中", className: "text-accent" },
  success: { text: "已完成", className: "text-ok" },
  error: { text: "失败", className: "text-err" },
  paused: { text: "已暂停", className: "text-warn" },
};

function TodoIcon({ status, running }: { status: Todo["status"]; running: boolean }) {
  switch (status) {
    case "in_progress":
      return running ? (
        <Loader2 aria-hidden data-todo-icon="spinner" size={12} className="shrink-0 animate-spin text-accent" />
      ) : (
        <Pause aria-hidden data-todo-icon="paused" size={12} className="shrink-0 opacity-50" />
      );
    case "completed":
      return <Check aria-hidden size={12} className="shrink-0 text-ok" />;
    case "cancelled":
      return <X aria-hidden size={12} className="shrink-0" />;
    default:
      return <Circle aria-hidden size={12} className="shrink-0" />;
  }
}

export interface TaskListProps {
  todos: Todo[];
  status: TodoListStatus;
  /** Whether a run of the view is going on. */
  running: boolean;
}

export function TaskList({ todos, status, running }: TaskListProps) {
  const [collapsed, setCollapsed] = useState(false);
  const previous = useRef(status);
  useEffect(() => {
    if (previous.current === "running" && status === "success") setCollapsed(true);
    previous.current = status;
  }, [status]);

  if (todos.length === 0) return null;
  const done = todos.filter((todo) => todo.status === "completed").length;
  const badge = BADGES[status];
  return (
    <section aria-label="任务清单" data-todo-list={status} className="mx-auto w-full max-w-[var(--chat-reading-width)] px-4 pb-1.5 text-[12.5px] text-ink-3">
      <button
        type="button"
        aria-expanded={!collapsed}
        className="flex w-full items-center gap-2 rounded-md px-1 py-0.5 text-left hover:bg-bg-hover"
        onClick={() => setCollapsed((c) => !c)}
      >
        <span className="font-medium text-ink-2">任务清单</span>
        <span className="tabular-nums text-ink-4">{`${done}/${todos.length}`}</span>
        {badge && (
          <span data-todo-badge={status} className={cn("inline-flex items-center gap-1 text-[11.5px]", badge.className)}>
            {status === "running" && <Loader2 aria-hidden size={11} className="animate-spin" />}
            {badge.text}
          </span>
        )}
        <ChevronDown aria-hidden size={13} className={cn("ml-auto transition-transform", collapsed && "-rotate-90")} />
      </button>
      {!collapsed && (
        <ul className="flex max-h-[30vh] flex-col gap-0.5 overflow-y-auto px-1 pt-1">
          {todos.map((todo, index) => (
            <li key={index} className={cn("flex items-center gap-1.5", todo.status === "cancelled" && "opacity-50")} data-todo-status={todo.status}>
              <TodoIcon status={todo.status} running={running} />
              <span className={cn("break-words", (todo.status === "completed" || todo.status === "cancelled") && "line-through")}>{todo.content}</span>
            </li>
          ))}
        </ul>
      )}
    </section>
  );
}
