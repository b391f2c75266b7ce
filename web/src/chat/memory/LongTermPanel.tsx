// Long-term memories: a searchable list beside the selected memory's detail; on a
// narrow window either the list or the detail.

import { Loader2, Search, Trash2 } from "lucide-react";
import { useMemo } from "react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { formatMemoryDate, typeLabel } from "./memoryFormat";
import type { MemorySummary } from "./memoryRecords";
import type { MemoryDialogState } from "./useMemoryDialog";

const lastUse = (m: MemorySummary) => m.last_used_at ?? m.updated_at ?? m.created_at;

function matches(memory: MemorySummary, search: string): boolean {
  const needle = search.trim().toLowerCase();
  return needle === "" || `${memory.name}\n${memory.description}\n${typeLabel(memory.type)}`.toLowerCase().includes(needle);
}

function MemoryRow({ memory, selected, onSelect }: { memory: MemorySummary; selected: boolean; onSelect(): void }) {
  return (
    <li>
      <button
        type="button"
        aria-current={selected || undefined}
        className={cn("flex w-full gap-2 rounded-md px-2.5 py-2 text-left hover:bg-bg-hover", selected && "bg-bg-active")}
        onClick={onSelect}
      >
        <span className="min-w-0 flex-1">
          <span className="block truncate text-[13px] text-ink">{memory.name}</span>
          <span className="block truncate text-[11.5px] text-ink-4">{`${typeLabel(memory.type)} · ${memory.description || "无描述"}`}</span>
        </span>
        <span className="shrink-0 text-right text-[11px] text-ink-4">
          <span className="block">{formatMemoryDate(lastUse(memory))}</span>
          <span className="block">{`调用 ${memory.usage_count} 次`}</span>
        </span>
      </button>
    </li>
  );
}

function MemoryDetail({ state, memory, narrow }: { state: MemoryDialogState; memory: MemorySummary; narrow: boolean }) {
  const { entry } = state;
  return (
    <div data-memory-detail="" className="flex min-w-0 flex-1 flex-col gap-2 overflow-y-auto p-4 text-[12.5px] text-ink-3">
      {narrow && (
        <button type="button" className="self-start text-[12px] text-accent hover:underline" onClick={() => state.select(null)}>
          ← 记忆列表
        </button>
      )}
      <div className="flex items-start gap-2">
        <h3 className="min-w-0 flex-1 break-words text-[14px] font-semibold text-ink">{memory.name}</h3>
        <Button size="sm" variant="ghost" disabled={state.deleting} onClick={() => void state.remove(memory)}>
          <Trash2 aria-hidden size={12} />
          删除
        </Button>
      </div>
      <p className="break-words">{memory.description || "无描述"}</p>
      <p className="flex flex-wrap gap-x-3 gap-y-1 text-[11.5px] text-ink-4">
        <span>{typeLabel(memory.type)}</span>
        <span>{`创建 ${formatMemoryDate(entry?.created ?? memory.created_at)}`}</span>
        <span>{`最近调用 ${formatMemoryDate(memory.last_used_at, "从未")}`}</span>
        <span>{`调用 ${memory.usage_count} 次`}</span>
        <span>{`检索 ${memory.search_count}`}</span>
        <span>{`读取 ${memory.read_count}`}</span>
        <span>{`注入 ${memory.injection_count}`}</span>
      </p>
      <h4 className="mt-1 text-[12px] font-medium text-ink-2">内容</h4>
      {state.entryLoading ? (
        <Loader2 aria-label="正在读取" size={14} className="animate-spin text-ink-4" />
      ) : (
        <pre className="whitespace-pre-wrap break-words rounded-md bg-bg-sunk p-2.5 font-sans text-[12.5px] text-ink-2">{entry ? entry.content || "（空）" : ""}</pre>
      )}
    </div>
  );
}

export function LongTermPanel({ state, narrow }: { state: MemoryDialogState; narrow: boolean }) {
  const { overview, search, selectedId } = state;
  const shown = useMemo(() => (overview?.memories ?? []).filter((memory) => matches(memory, search)), [overview, search]);
  const selected = overview?.memories.find((memory) => memory.id === selectedId) ?? null;
  const showList = !narrow || selected === null;
  const showDetail = !narrow || selected !== null;

  return (
    <div className="flex min-h-0 flex-1">
      {showList && (
        <div className={cn("flex min-h-0 flex-col border-border-hairline", narrow ? "flex-1" : "w-[280px] shrink-0 border-r")}>
          <label className="m-2 flex items-center gap-1.5 rounded-md border border-border bg-bg-elev px-2 py-1">
            <Search aria-hidden size={13} className="text-ink-4" />
            <input
              data-memory-focus="l2"
              aria-label="搜索长期记忆"
              placeholder="搜索名称、描述或类型"
              className="min-w-0 flex-1 bg-transparent text-[12.5px] text-ink placeholder:text-ink-5 focus:outline-none"
              value={search}
              onChange={(e) => state.setSearch(e.target.value)}
            />
          </label>
          <p className="px-3 pb-1 text-[11.5px] text-ink-4">{overview ? `${shown.length} 条记忆` : "正在加载…"}</p>
          {overview && shown.length === 0 ? (
            <p className="px-3 py-6 text-center text-[12.5px] text-ink-4">{search.trim() !== "" ? "没有匹配的记忆" : "暂无长期记忆"}</p>
          ) : (
            <ul aria-label="长期记忆" className="min-h-0 flex-1 overflow-y-auto px-1.5 pb-2">
              {shown.map((memory) => (
                <MemoryRow key={memory.id} memory={memory} selected={memory.id === selectedId} onSelect={() => state.select(memory.id)} />
              ))}
            </ul>
          )}
        </div>
      )}
      {showDetail &&
        (selected ? (
          <MemoryDetail state={state} memory={selected} narrow={narrow} />
        ) : (
          <div className="flex flex-1 items-center justify-center p-4 text-[12.5px] text-ink-4">
            {overview?.insights ? <p className="whitespace-pre-wrap rounded-md bg-bg-sunk p-3 text-ink-3">{overview.insights}</p> : "选择一条记忆查看详情"}
          </div>
        ))}
    </div>
  );
}
