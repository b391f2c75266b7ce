import type { ReactNode, RefObject } from "react";
import { cn } from "../../shared/cn";
import { Popover } from "./Popover";

export interface Suggestion {
  key: string;
  content: ReactNode;
}

export interface SuggestionListProps {
  anchor: RefObject<HTMLElement | null>;
  width: number;
  heading: string;
  entries: Suggestion[];
  /** Shown instead of entries when there are none. */
  emptyText: string;
  selected: number;
  onPick: (index: number) => void;
  onHover: (index: number) => void;
  onClose: () => void;
}

/** The list under an "@" or "/" trigger; it keeps the focus in the editor. */
export function SuggestionList({ anchor, width, heading, entries, emptyText, selected, onPick, onHover, onClose }: SuggestionListProps) {
  return (
    <Popover anchor={anchor} width={width} cap={288} onClose={onClose} keepFocus label={heading}>
      <div className="shrink-0 px-3 pb-1 pt-2 text-[11px] font-medium text-ink-4">{heading}</div>
      {/* A list box holds options only: without entries the note stands in its place. */}
      {entries.length === 0 && <div className="px-2 py-4 text-center text-[12px] text-ink-4">{emptyText}</div>}
      {entries.length > 0 && (
        <div role="listbox" aria-label={heading} className="min-h-0 flex-1 overflow-y-auto p-1">
          {entries.map((entry, index) => (
            <div
              key={entry.key}
              role="option"
              aria-selected={index === selected}
              onMouseEnter={() => onHover(index)}
              onClick={() => onPick(index)}
              className={cn(
                "flex cursor-default items-center gap-2 rounded-sm px-2 py-1.5",
                index === selected ? "bg-bg-hover text-ink" : "text-ink-2",
              )}
            >
              {entry.content}
            </div>
          ))}
        </div>
      )}
    </Popover>
  );
}
