import type { KeyboardEvent, ReactNode } from "react";
import { cn } from "../../shared/cn";
import { useEntryAnimation } from "./useEntryAnimation";

export const UNTITLED = "未命名对话";

export interface RowMarkers {
  answering: boolean;
  unread: boolean;
}

/** The accessible name of a row: the title with its marker. */
export function rowLabel(title: string | undefined, { answering, unread }: RowMarkers): string {
  const name = title || UNTITLED;
  if (answering) return `${name}，正在回答`;
  return unread ? `${name}，有新回复` : name;
}

function activateOnKey(open: () => void) {
  return (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      open();
    }
  };
}

export interface SidebarRowProps {
  threadId: string;
  /** The row's place in its list, for the entry animation. */
  position: number;
  label: string;
  current: boolean;
  onOpen: () => void;
  /** Height, padding and text size of the row. */
  className: string;
  children: ReactNode;
}

/** A conversation's row in the sidebar: opened by a click, Enter or Space, marked when current. */
export function SidebarRow({ threadId, position, label, current, onOpen, className, children }: SidebarRowProps) {
  const entry = useEntryAnimation(threadId, position);
  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={label}
      aria-current={current || undefined}
      data-thread-id={threadId}
      onClick={onOpen}
      onKeyDown={activateOnKey(onOpen)}
      style={entry.style}
      className={cn(
        "thread-item group flex cursor-pointer items-center rounded-md pr-1 text-ink-2",
        className,
        current ? "bg-bg-active text-ink" : "hover:bg-bg-hover",
        entry.className,
      )}
    >
      {children}
    </div>
  );
}
