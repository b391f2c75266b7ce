import { useRef, type KeyboardEvent } from "react";
import { cn } from "../../shared/cn";
import type { MemoryTab } from "./useMemoryDialog";

export const MEMORY_TABS: ReadonlyArray<readonly [MemoryTab, string]> = [
  ["l2", "L2 长期记忆"],
  ["l1", "L1 工作记忆"],
  ["todos", "任务清单"],
];

export const tabId = (tab: MemoryTab) => `memory-tab-${tab}`;
export const panelId = (tab: MemoryTab) => `memory-panel-${tab}`;

/** The dialog's tabs; Left and Right move round, Home and End jump to the ends. */
export function MemoryTabs({ active, onChange }: { active: MemoryTab; onChange(tab: MemoryTab): void }) {
  const list = useRef<HTMLDivElement>(null);
  const move = (event: KeyboardEvent) => {
    const index = MEMORY_TABS.findIndex(([tab]) => tab === active);
    const count = MEMORY_TABS.length;
    const next = { ArrowLeft: (index - 1 + count) % count, ArrowRight: (index + 1) % count, Home: 0, End: count - 1 }[event.key];
    if (next === undefined) return;
    event.preventDefault();
    const tab = MEMORY_TABS[next]![0];
    onChange(tab);
    list.current?.querySelector<HTMLElement>(`#${tabId(tab)}`)?.focus();
  };
  return (
    <div ref={list} role="tablist" aria-label="记忆分类" className="flex shrink-0 gap-1 border-b border-border-hairline px-4" onKeyDown={move}>
      {MEMORY_TABS.map(([tab, label]) => (
        <button
          key={tab}
          id={tabId(tab)}
          type="button"
          role="tab"
          aria-selected={tab === active}
          aria-controls={panelId(tab)}
          tabIndex={tab === active ? 0 : -1}
          className={cn("-mb-px border-b-2 px-2.5 py-2 text-[12.5px]", tab === active ? "border-accent text-ink" : "border-transparent text-ink-3 hover:text-ink")}
          onClick={() => onChange(tab)}
        >
          {label}
        </button>
      ))}
    </div>
  );
}
