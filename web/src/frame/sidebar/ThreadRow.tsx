import { ChevronRight, GitBranch, MessageSquare, Pin } from "lucide-react";
import { useState, type KeyboardEvent } from "react";
import type { Conversation } from "../../api";
import { cn } from "../../shared/cn";
import { threadStore } from "../../stores/threadStore";
import { RenameField } from "./RenameField";
import { RowMenu } from "./RowMenu";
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

export function activateOnKey(open: () => void) {
  return (event: KeyboardEvent) => {
    if (event.target !== event.currentTarget) return;
    if (event.key === "Enter" || event.key === " ") {
      event.preventDefault();
      open();
    }
  };
}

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
}

function copyId(id: string): void {
  navigator.clipboard?.writeText(id).catch(() => undefined);
}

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
}: ThreadRowProps) {
  const [renaming, setRenaming] = useState(false);
  const entry = useEntryAnimation(thread.id, position);
  const title = thread.title || UNTITLED;

  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={rowLabel(thread.title, markers)}
      aria-current={current || undefined}
      data-thread-id={thread.id}
      onClick={onOpen}
      onKeyDown={activateOnKey(onOpen)}
      style={entry.style}
      className={cn(
        "thread-item group flex cursor-pointer items-center gap-1.5 rounded-md pr-1 text-ink-2",
        isChild ? "h-8 pl-6 text-[12.5px]" : "h-9 pl-2 text-[13px]",
        current ? "bg-bg-active text-ink" : "hover:bg-bg-hover",
        entry.className,
      )}
    >
      {childCount > 0 ? (
        <button
          type="button"
          aria-label={folded ? "展开子会话" : "折叠子会话"}
          title={folded ? `展开 ${childCount} 个子会话` : undefined}
          onClick={(event) => {
            event.stopPropagation();
            onToggleFold();
          }}
          className="ui-interactive flex h-5 w-5 shrink-0 items-center justify-center rounded-xs text-ink-4 hover:bg-bg-active"
        >
          <ChevronRight aria-hidden size={13} className={cn("transition-transform", !folded && "rotate-90")} />
        </button>
      ) : isChild ? (
        <span title="子会话" className="flex w-5 shrink-0 justify-center text-ink-4">
          <GitBranch aria-hidden size={12} />
        </span>
      ) : (
        <span className="flex w-5 shrink-0 justify-center text-ink-4">
          <MessageSquare aria-hidden size={13} />
        </span>
      )}

      {renaming ? (
        <RenameField
          title={thread.title ?? ""}
          onCommit={(next) => {
            setRenaming(false);
            void threadStore.renameThread(thread.id, next);
          }}
          onCancel={() => setRenaming(false)}
        />
      ) : (
        <span className="min-w-0 flex-1 truncate">{title}</span>
      )}

      {childCount > 0 && (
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

      <button
        type="button"
        title={thread.pinned ? "取消置顶" : "置顶"}
        aria-label={thread.pinned ? "取消置顶" : "置顶"}
        aria-pressed={thread.pinned}
        onClick={(event) => {
          event.stopPropagation();
          void threadStore.togglePin(thread.id);
        }}
        className={cn(
          "ui-interactive flex h-6 w-6 shrink-0 items-center justify-center rounded-xs hover:bg-bg-active",
          thread.pinned ? "text-accent" : "text-ink-4 opacity-0 group-hover:opacity-100",
        )}
      >
        <Pin aria-hidden size={12} />
      </button>

      <RowMenu
        onRename={() => setRenaming(true)}
        onFork={() => void threadStore.forkThread(thread.id)}
        onCopyId={() => copyId(thread.id)}
        onDelete={() => void threadStore.deleteThread(thread.id).catch(() => undefined)}
      />
    </div>
  );
}
