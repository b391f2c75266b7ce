import type { ReactNode } from "react";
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

/**
 * The class of a row's own buttons: drawn only while the row is hovered, holds the focus or has
 * its menu open (the style sheet clips them away otherwise); they keep their place and stay
 * reachable by Tab, so a focused one is always seen.
 */
export const ROW_ACTION = "thread-item__action";

export interface SidebarRowProps {
  threadId: string;
  /** The row's place in its list, for the entry animation. */
  position: number;
  label: string;
  current: boolean;
  onOpen: () => void;
  /** Height, padding, gaps and text size of the row. */
  className: string;
  /** Drawn before the opening button (a fold button). */
  lead?: ReactNode;
  /** Drawn in place of the opening button (the rename field). */
  editor?: ReactNode;
  /** The row's own buttons after the opening button. */
  actions: ReactNode;
  menuOpen?: boolean;
  /** Inside the opening button: icon, title, badges, markers. */
  children: ReactNode;
}

/**
 * A conversation's row in the sidebar: one button opens it (a click, Enter or Space) and the
 * row's other buttons sit beside it, not inside it. Marked when current.
 */
export function SidebarRow({
  threadId,
  position,
  label,
  current,
  onOpen,
  className,
  lead,
  editor,
  actions,
  menuOpen,
  children,
}: SidebarRowProps) {
  const entry = useEntryAnimation(threadId, position);
  return (
    <div
      role="group"
      aria-label={label}
      aria-current={current || undefined}
      data-thread-id={threadId}
      data-menu-open={menuOpen || undefined}
      style={entry.style}
      className={cn(
        "thread-item group flex items-center rounded-md pr-1 text-ink-2",
        className,
        current ? "bg-bg-active text-ink" : "hover:bg-bg-hover",
        entry.className,
      )}
    >
      {lead}
      {editor || (
        <button
          type="button"
          aria-label={label}
          aria-current={current || undefined}
          data-list-focus
          onClick={onOpen}
          className="thread-item__open flex h-full min-w-0 flex-1 cursor-pointer items-center gap-[inherit] text-left outline-none"
        >
          {children}
        </button>
      )}
      {actions}
    </div>
  );
}
