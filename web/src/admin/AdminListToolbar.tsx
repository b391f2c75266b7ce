import { cn } from "../shared/cn";
import { SegmentedFilter, type SegmentedFilterProps } from "./SegmentedFilter";

export interface ListSearchProps {
  value: string;
  onChange: (value: string) => void;
  placeholder: string;
  "aria-label": string;
  /** The field's width class; 240 pixels unless given. */
  className?: string;
}

/** The search field of an administration list. */
export function ListSearch({ value, onChange, placeholder, "aria-label": label, className = "w-[240px]" }: ListSearchProps) {
  return (
    <input
      type="search"
      aria-label={label}
      value={value}
      onChange={(event) => onChange(event.target.value)}
      placeholder={placeholder}
      className={cn("h-8 rounded-md border border-border bg-bg-elev px-2 text-[13px] text-ink outline-none focus:border-accent", className)}
    />
  );
}

export interface AdminListToolbarProps<T extends string> {
  search: ListSearchProps;
  filter: SegmentedFilterProps<T>;
  /** The counter at the right end, e.g. "4 channels · 3 enabled"; none while the list is unanswered. */
  count: string | null;
  /** Marks the counter for the page's tests and styles, e.g. "data-channel-count". */
  countAttribute: `data-${string}`;
}

/** Above an administration list: its search field, its filter and its counter at the right. */
export function AdminListToolbar<T extends string>({ search, filter, count, countAttribute }: AdminListToolbarProps<T>) {
  return (
    <div className="flex items-center gap-3">
      <ListSearch {...search} />
      <SegmentedFilter {...filter} />
      {count !== null && (
        <span {...{ [countAttribute]: true }} className="ml-auto text-[12px] text-ink-4">
          {count}
        </span>
      )}
    </div>
  );
}
