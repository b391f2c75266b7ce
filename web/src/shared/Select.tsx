import * as DropdownMenu from "@radix-ui/react-dropdown-menu";
import { Check, ChevronDown } from "lucide-react";
import { useDeferredValue, useRef, useState, type KeyboardEvent } from "react";
import { cn } from "./cn";
import { SearchHeader } from "./SearchHeader";
import {
  findOption,
  groupsInOrder,
  isPrintableKey,
  matchingOptions,
  noMatchText,
  openingGroupFilter,
  optionTooltip,
  rowsWithHeadings,
  showMoreText,
  type SelectOption,
} from "./selectModel";

export type { SelectOption } from "./selectModel";

export interface SelectProps {
  value: string;
  onValueChange: (value: string) => void;
  options: readonly SelectOption[];
  "aria-label"?: string;
  placeholder?: string;
  disabled?: boolean;
  className?: string;
  menuClassName?: string;
  searchable?: boolean;
  searchPlaceholder?: string;
  searchAcrossGroups?: boolean;
  /** How many rows to draw at once; 0 draws every option. */
  pageSize?: number;
}

/** A drop-down choice over a fixed or long list, with optional search, group chips and paging. */
export function Select({
  value,
  onValueChange,
  options,
  "aria-label": ariaLabel,
  placeholder = "请选择",
  disabled = false,
  className,
  menuClassName,
  searchable = false,
  searchPlaceholder = "搜索",
  searchAcrossGroups = false,
  pageSize = 0,
}: SelectProps) {
  const [open, setOpen] = useState(false);
  const [search, setSearchText] = useState("");
  const [groupFilter, setGroupFilterValue] = useState<string | null>(null);
  const [limit, setLimit] = useState(pageSize);
  const deferredSearch = useDeferredValue(search);
  const searchBox = useRef<HTMLInputElement>(null);

  const chosen = findOption(options, value);
  const groups = groupsInOrder(options);
  const showChips = searchable && !searchAcrossGroups && groups.length > 1;
  const matching = matchingOptions(options, groupFilter, deferredSearch);
  const shown = pageSize > 0 ? matching.slice(0, limit) : matching;
  const remaining = matching.length - shown.length;
  const rows = rowsWithHeadings(shown, groupFilter === null);

  const setSearch = (text: string) => {
    setSearchText(text);
    setLimit(pageSize);
  };
  const setGroupFilter = (group: string | null) => {
    setGroupFilterValue(group);
    setLimit(pageSize);
  };
  const onOpenChange = (next: boolean) => {
    setOpen(next);
    setSearch("");
    // Only a menu with group chips filters by group: elsewhere the filter could not be changed.
    setGroupFilter(next && showChips ? openingGroupFilter(chosen, searchAcrossGroups) : null);
  };

  // A character typed anywhere in the menu goes to the search box.
  const onMenuKeyDown = (event: KeyboardEvent<HTMLDivElement>) => {
    if (!searchable || event.target === searchBox.current || !isPrintableKey(event)) return;
    event.preventDefault();
    setSearch(search + event.key);
    searchBox.current?.focus();
  };
  // The menu's focus scope focuses the menu itself once it is open: a searchable menu gives that
  // focus to its box instead. Focusing the box earlier, as it mounts, does not last inside a dialog,
  // whose own focus scope still holds the focus then and takes it back.
  // DropdownMenu hands this hook on to its focus scope but leaves it out of its types.
  const focusSearchOnOpen = {
    onOpenAutoFocus: (event: Event) => {
      if (!searchBox.current) return;
      event.preventDefault();
      searchBox.current.focus({ preventScroll: true });
    },
  };
  const onSearchKeyDown = (event: KeyboardEvent<HTMLInputElement>) => {
    // Typing stays in the box instead of jumping to a matching row.
    if (isPrintableKey(event)) event.stopPropagation();
    if (event.key === "ArrowDown") {
      event.preventDefault();
      event.currentTarget.closest("[role=menu]")?.querySelector<HTMLElement>("[role=menuitem]:not([data-disabled])")?.focus();
    }
  };

  return (
    <DropdownMenu.Root open={open} onOpenChange={onOpenChange}>
      <DropdownMenu.Trigger asChild disabled={disabled}>
        <button
          type="button"
          aria-label={ariaLabel}
          title={optionTooltip(chosen, placeholder)}
          className={cn(
            "ui-interactive flex h-8 w-full min-w-0 items-center gap-2 rounded-md border border-border bg-bg-elev px-2.5 text-left text-[13px] text-ink",
            "hover:bg-bg-hover disabled:pointer-events-none disabled:opacity-50",
            className,
          )}
        >
          {chosen?.icon && <span className="flex h-4 w-4 shrink-0 items-center justify-center">{chosen.icon}</span>}
          <span className={cn("min-w-0 flex-1 truncate", !chosen && "text-ink-4")}>{chosen ? chosen.label : placeholder}</span>
          <ChevronDown aria-hidden className="h-3.5 w-3.5 shrink-0 text-ink-3" />
        </button>
      </DropdownMenu.Trigger>
      <DropdownMenu.Portal>
        <DropdownMenu.Content
          side="bottom"
          align="start"
          sideOffset={4}
          collisionPadding={8}
          {...focusSearchOnOpen}
          onKeyDown={onMenuKeyDown}
          onEscapeKeyDown={(event) => {
            if (search !== "" && document.activeElement === searchBox.current) {
              event.preventDefault();
              setSearch("");
            }
          }}
          className={cn(
            "z-50 flex min-w-[var(--radix-dropdown-menu-trigger-width)] flex-col overflow-hidden rounded-lg border border-border bg-bg-elev p-1 text-[13px] text-ink-2 shadow-md",
            searchable ? "h-[320px] w-[288px]" : "max-h-[320px]",
            menuClassName,
          )}
        >
          {searchable && (
            <SearchHeader
              className="px-2 pb-1.5 pt-1"
              fieldClassName="h-7"
              fieldRef={searchBox}
              label={searchPlaceholder}
              value={search}
              onChange={(event) => setSearch(event.target.value)}
              onKeyDown={onSearchKeyDown}
            />
          )}
          {showChips && (
            <div className="flex shrink-0 flex-wrap gap-1 px-1.5 py-1.5">
              {[null, ...groups].map((group) => (
                <button
                  key={group ?? ""}
                  type="button"
                  aria-pressed={groupFilter === group}
                  onClick={() => setGroupFilter(group)}
                  className={cn(
                    "ui-interactive h-6 rounded-sm px-2 text-[12px]",
                    groupFilter === group ? "bg-accent-soft text-accent-ink" : "text-ink-3 hover:bg-bg-hover",
                  )}
                >
                  {group ?? "全部"}
                </button>
              ))}
            </div>
          )}
          <div className="min-h-0 flex-1 overflow-y-auto">
            {rows.length === 0 && <div className="px-2 py-6 text-center text-[12px] text-ink-4">{noMatchText(groupFilter)}</div>}
            {rows.map((row) =>
              row.kind === "heading" ? (
                <DropdownMenu.Label key={`group:${row.group}`} className="px-2 pb-1 pt-2 text-[11px] font-medium text-ink-4">
                  {row.group}
                </DropdownMenu.Label>
              ) : (
                <DropdownMenu.Item
                  key={row.option.value}
                  disabled={row.option.disabled}
                  onSelect={() => onValueChange(row.option.value)}
                  className={cn(
                    "flex h-8 cursor-default select-none items-center gap-2 rounded-sm px-2 outline-none",
                    "data-[highlighted]:bg-bg-hover data-[disabled]:opacity-45",
                    row.option.value === value && "font-medium text-ink",
                  )}
                >
                  {row.option.icon && <span className="flex h-4 w-4 shrink-0 items-center justify-center">{row.option.icon}</span>}
                  <span className="min-w-0 flex-1 truncate">{row.option.label}</span>
                  {row.option.value === value && <Check aria-hidden className="h-3.5 w-3.5 shrink-0 text-accent" />}
                </DropdownMenu.Item>
              ),
            )}
            {remaining > 0 && (
              <DropdownMenu.Item
                onSelect={(event) => {
                  event.preventDefault();
                  setLimit(limit + pageSize);
                }}
                className="flex h-8 cursor-default select-none items-center justify-center rounded-sm px-2 text-[12px] text-ink-3 outline-none data-[highlighted]:bg-bg-hover"
              >
                {showMoreText(remaining)}
              </DropdownMenu.Item>
            )}
          </div>
        </DropdownMenu.Content>
      </DropdownMenu.Portal>
    </DropdownMenu.Root>
  );
}
