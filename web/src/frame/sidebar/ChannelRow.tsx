import { Trash2 } from "lucide-react";
import type { Conversation } from "../../api";
import { cn } from "../../shared/cn";
import { threadStore } from "../../stores/threadStore";
import { ChannelIcon } from "./ChannelIcon";
import { activateOnKey, rowLabel, UNTITLED, type RowMarkers } from "./ThreadRow";
import { useEntryAnimation } from "./useEntryAnimation";

export interface ChannelRowProps {
  thread: Conversation;
  channelType: string | undefined;
  position: number;
  current: boolean;
  markers: RowMarkers;
  onOpen: () => void;
}

export function ChannelRow({ thread, channelType, position, current, markers, onOpen }: ChannelRowProps) {
  const entry = useEntryAnimation(thread.id, position);
  return (
    <div
      role="button"
      tabIndex={0}
      aria-label={rowLabel(thread.title, { answering: markers.answering, unread: false })}
      aria-current={current || undefined}
      data-thread-id={thread.id}
      onClick={onOpen}
      onKeyDown={activateOnKey(onOpen)}
      style={entry.style}
      className={cn(
        "thread-item group flex h-9 cursor-pointer items-center gap-2 rounded-md pl-2.5 pr-1 text-[13px] text-ink-2",
        current ? "bg-bg-active text-ink" : "hover:bg-bg-hover",
        entry.className,
      )}
    >
      <ChannelIcon type={channelType} />
      <span className="min-w-0 flex-1 truncate">{thread.title || UNTITLED}</span>
      {markers.answering && <span title="正在回答" className="h-1.5 w-1.5 shrink-0 animate-pulse rounded-full bg-ok" />}
      <button
        type="button"
        title="删除"
        aria-label="删除"
        onClick={(event) => {
          event.stopPropagation();
          void threadStore.deleteThread(thread.id).catch(() => undefined);
        }}
        className="ui-interactive flex h-6 w-6 shrink-0 items-center justify-center rounded-xs text-ink-4 opacity-0 hover:bg-bg-active hover:text-err group-hover:opacity-100"
      >
        <Trash2 aria-hidden size={12} />
      </button>
    </div>
  );
}
