import { Search } from "lucide-react";
import { Button } from "../shared/Button";
import { Select } from "../shared/Select";
import { RATING_LABELS, RATINGS } from "./labels";
import { isFiltering, NO_FILTERS, type RequirementFilters } from "./requirementFilters";

const KIND_OPTIONS = [
  { value: "", label: "所有类型" },
  { value: "simple", label: "普通需求" },
];
const STATUS_OPTIONS = [
  { value: "", label: "所有状态" },
  { value: "todo", label: "待办" },
  { value: "running", label: "执行中" },
  { value: "done", label: "已完成" },
  { value: "failed", label: "失败" },
  { value: "cancelled", label: "已取消" },
];
const RATING_OPTIONS = [{ value: "", label: "所有优先级" }, ...RATINGS.map((r) => ({ value: r, label: RATING_LABELS[r] }))];
/** The width of each choice: a Select otherwise fills the whole row. */
const CHOICE = "w-[128px]";

export interface RequirementFiltersBarProps {
  filters: RequirementFilters;
  onChange: (filters: RequirementFilters) => void;
  /** The rows the filters let through and all rows; none while the requirements are unanswered. */
  counts: { shown: number; total: number } | null;
}

export function RequirementFiltersBar({ filters, onChange, counts }: RequirementFiltersBarProps) {
  const set = (changes: Partial<RequirementFilters>) => onChange({ ...filters, ...changes });
  return (
    <div className="flex flex-wrap items-center gap-2" data-filters>
      <label className="flex h-8 w-[240px] max-w-full items-center gap-1.5 rounded-md border border-border bg-bg-elev px-2 text-ink-3">
        <Search aria-hidden size={13} />
        <input
          aria-label="搜索需求"
          placeholder="搜索任务名称或描述…"
          value={filters.search}
          onChange={(event) => set({ search: event.target.value })}
          className="min-w-0 flex-1 bg-transparent text-[13px] text-ink outline-none placeholder:text-ink-4"
        />
      </label>
      <Select aria-label="类型" value={filters.kind} options={KIND_OPTIONS} onValueChange={(kind) => set({ kind })} className={CHOICE} />
      <Select aria-label="状态" value={filters.status} options={STATUS_OPTIONS} onValueChange={(status) => set({ status })} className={CHOICE} />
      <Select aria-label="优先级" value={filters.rating} options={RATING_OPTIONS} onValueChange={(rating) => set({ rating })} className={CHOICE} />
      {isFiltering(filters) && (
        <Button size="sm" variant="ghost" onClick={() => onChange(NO_FILTERS)}>
          重置
        </Button>
      )}
      {counts && (
        <span className="ml-auto text-[12px] tabular-nums text-ink-3" data-filter-count>
          {counts.shown} / {counts.total}
        </span>
      )}
    </div>
  );
}
