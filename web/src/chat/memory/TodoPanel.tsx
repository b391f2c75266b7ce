import { todoMarker } from "./memoryFormat";
import type { MemoryTodo } from "./memoryRecords";

/** The conversation's task list as plain lines. */
export function TodoPanel({ todos }: { todos: MemoryTodo[] | null }) {
  return (
    <div className="flex min-h-0 flex-1 flex-col gap-2 overflow-y-auto p-4">
      <h3 className="text-[13px] font-semibold text-ink">任务清单</h3>
      {todos === null ? (
        <p className="text-[12.5px] text-ink-4">加载中…</p>
      ) : todos.length === 0 ? (
        <p className="text-[12.5px] text-ink-4">（空）</p>
      ) : (
        <ul className="flex flex-col gap-1 font-mono text-[12.5px] text-ink-2">
          {todos.map((todo, index) => (
            <li key={index} data-todo-status={todo.status} className="whitespace-pre-wrap break-words">
              {`${todoMarker(todo.status)} ${todo.content}`}
            </li>
          ))}
        </ul>
      )}
    </div>
  );
}
