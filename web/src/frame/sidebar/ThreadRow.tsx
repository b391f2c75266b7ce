import { ChevronRight, GitBranch, MessageSquare, MoreHorizontal, Pin } from "lucide-react";
import type { Conversation } from "../../api";
import { cn } from "../../shared/cn";
import { threadStore } from "../../stores/threadStore";
import { RenameField } from "./RenameField";
import { ROW_ACTION, rowLabel, SidebarRow, UNTITLED, type RowMarkers } from "./SidebarRow";
import { DisplayName } from "../../shared/DisplayName";

export interface ThreadRowProps {
  thread: Conversation;
  position: number;
  isChild: boolean;
  childCount: number;
  folded: boolean;
  onToggleFold: () => void;
  current: boolean;
  markers: RowMarkers;
  onOpen: () => void;
  renaming: boolean;
  onRenameEnd: () => void;
  menuOpen: boolean;
  /** Opens the list's row menu for this row at its "更多" button. */
  onMenu: (button: HTMLElement) => void;
}

const ICON_BUTTON = "ui-interactive flex h-6 w-6 shrink-0 items-center justify-center rounded-xs hover:bg-bg-active";

export function ThreadRow({
  thread,
  position,
  isChild,
  childCount,
  folded,
  onToggleFold,
  current,
  markers,
  onOpen,
  renaming,
  onRenameEnd,
  menuOpen,
  onMenu,
}: ThreadRowProps) {
  const icon = isChild ? (
    <span title="子会话" className="flex w-5 shrink-0 justify-center text-ink-4">
      <GitBranch aria-hidden size={12} />
    </span>
  ) : (
    <span className="flex w-5 shrink-0 justify-center text-ink-4">
      <MessageSquare aria-hidden size={13} />
    </span>
  );
  const parent = childCount > 0;

  return (
    <SidebarRow
      threadId={thread.id}
      position={position}
      label={rowLabel(thread.title, markers)}
      current={current}
      onOpen={onOpen}
      menuOpen={menuOpen}
      className={cn("gap-1.5", isChild ? "h-8 pl-6 text-[12.5px]" : "h-9 pl-2 text-[13px]")}
      lead={
        parent && (
          <button
            type="button"
            aria-label={folded ? "展开子会话" : "折叠子会话"}
            aria-expanded={!folded}
            title={folded ? `展开 ${childCount} 个子会话` : undefined}
            onClick={onToggleFold}
            className="ui-interactive flex h-5 w-5 shrink-0 items-center justify-center rounded-xs text-ink-4 hover:bg-bg-active"
          >
            <ChevronRight aria-hidden size={13} className={cn("transition-transform", !folded && "rotate-90")} />
          </button>
        )
      }
      editor={
        renaming && (
          <>
            {!parent && icon}
            <RenameField
              title={thread.title ?? ""}
              onCommit={(next) => {
                onRenameEnd();
                void threadStore.renameThread(thread.id, next);
              }}
              onCancel={onRenameEnd}
            />
          </>
        )
      }
      actions={
        <>
          <button
            type="button"
            title={thread.pinned ? "取消置顶" : "置顶"}
            aria-label={thread.pinned ? "取消置顶" : "置顶"}
            aria-pressed={thread.pinned}
            onClick={() => void threadStore.togglePin(thread.id)}
            className={cn(ICON_BUTTON, thread.pinned ? "text-accent" : cn("text-ink-4", ROW_ACTION))}
          >
            <Pin aria-hidden size={12} />
          </button>
          <button
            type="button"
            title="更多"
            aria-label="更多"
            aria-haspopup="menu"
            aria-expanded={menuOpen}
            data-row-menu
            onClick={(event) => onMenu(event.currentTarget)}
            className={cn(ICON_BUTTON, "text-ink-4 hover:text-ink", ROW_ACTION)}
          >
            <MoreHorizontal aria-hidden size={14} />
          </button>
        </>
      }
    >
      {!parent && icon}
      <DisplayName className="min-w-0 flex-1 truncate" name={thread.title || UNTITLED} />
      {parent && (
        <span
          title={`${childCount} 个子会话`}
          className="shrink-0 rounded-full bg-bg-hover px-1.5 text-[10.5px] leading-4 text-ink-4"
        >
          {childCount}
        </span>
      )}
      {markers.answering ? (
        <span title="正在回答" className="h-1.5 w-1.5 shrink-0 animate-pulse rounded-full bg-warn" />
      ) : (
        markers.unread && <span title="有新回复" className="h-1.5 w-1.5 shrink-0 rounded-full bg-ok" />
      )}
    </SidebarRow>
  );
}
