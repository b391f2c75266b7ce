import { ChevronRight, GitBranch, MessageSquare, Pin } from "lucide-react";
import { useState } from "react";
import type { Conversation } from "../../api";
import { copyText } from "../../shared/clipboard";
import { cn } from "../../shared/cn";
import { threadStore } from "../../stores/threadStore";
import { RenameField } from "./RenameField";
import { RowMenu } from "./RowMenu";
import { rowLabel, SidebarRow, UNTITLED, type RowMarkers } from "./SidebarRow";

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
  const title = thread.title || UNTITLED;

  return (
    <SidebarRow
      threadId={thread.id}
      position={position}
      label={rowLabel(thread.title, markers)}
      current={current}
      onOpen={onOpen}
      className={cn("gap-1.5", isChild ? "h-8 pl-6 text-[12.5px]" : "h-9 pl-2 text-[13px]")}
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
        onCopyId={() => void copyText(thread.id)}
        onDelete={() => void threadStore.deleteThread(thread.id).catch(() => undefined)}
      />
    </SidebarRow>
  );
}
