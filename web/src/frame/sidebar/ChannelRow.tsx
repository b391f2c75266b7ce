import { Trash2 } from "lucide-react";
import type { Conversation } from "../../api";
import { cn } from "../../shared/cn";
import { threadStore } from "../../stores/threadStore";
import { ChannelIcon } from "./ChannelIcon";
import { ROW_ACTION, rowLabel, SidebarRow, UNTITLED, type RowMarkers } from "./SidebarRow";
import { DisplayName } from "../../shared/DisplayName";

export interface ChannelRowProps {
  thread: Conversation;
  channelType: string | undefined;
  position: number;
  current: boolean;
  markers: RowMarkers;
  onOpen: () => void;
}

export function ChannelRow({ thread, channelType, position, current, markers, onOpen }: ChannelRowProps) {
  return (
    <SidebarRow
      threadId={thread.id}
      position={position}
      label={rowLabel(thread.title, { answering: markers.answering, unread: false })}
      current={current}
      onOpen={onOpen}
      className="h-9 gap-2 pl-2.5 text-[13px]"
      actions={
        <button
          type="button"
          title="删除"
          aria-label="删除"
          onClick={() => void threadStore.deleteThread(thread.id).catch(() => undefined)}
          className={cn(
            "ui-interactive flex h-6 w-6 shrink-0 items-center justify-center rounded-xs text-ink-4 hover:bg-bg-active hover:text-err",
            ROW_ACTION,
          )}
        >
          <Trash2 aria-hidden size={12} />
        </button>
      }
    >
      <ChannelIcon type={channelType} />
      <DisplayName className="min-w-0 flex-1 truncate" name={thread.title || UNTITLED} />
      {markers.answering && <span title="正在回答" className="h-1.5 w-1.5 shrink-0 animate-pulse rounded-full bg-ok" />}
    </SidebarRow>
  );
}
