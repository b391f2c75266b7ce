// A message in share mode: its check box, and a click anywhere on it that toggles it
// (except on links, buttons, fields, frames and the share controls).

import { Check } from "lucide-react";
import type { MouseEvent } from "react";
import { cn } from "../../shared/cn";
import { useChatActions } from "../ChatContext";

const KEEPS_ITS_CLICK = "a, button, input, textarea, select, iframe, [data-share-control]";

/** The attributes and click handler a message's root takes; its id marks it for the picture. */
export function useShareSelectable(messageId: string) {
  const { shareMode, shareSelectedIds, toggleShareMessage } = useChatActions();
  const selected = shareMode && shareSelectedIds.includes(messageId);
  const onClickCapture = (event: MouseEvent) => {
    if (!shareMode || (event.target as Element).closest(KEEPS_ITS_CLICK)) return;
    toggleShareMessage(messageId);
  };
  return {
    shareMode,
    selected,
    rootProps: {
      "data-share-message-id": messageId,
      "data-share-selected": selected || undefined,
      onClickCapture,
    },
  };
}

export function ShareCheck({ messageId, selected, className }: { messageId: string; selected: boolean; className?: string }) {
  const { toggleShareMessage } = useChatActions();
  return (
    <button
      type="button"
      role="checkbox"
      aria-checked={selected}
      aria-label={selected ? "取消选择这条消息" : "选择这条消息"}
      data-share-strip=""
      data-share-control=""
      className={cn(
        "mt-1 flex h-5 w-5 shrink-0 items-center justify-center self-start rounded-full border",
        selected ? "border-accent bg-accent text-white" : "border-border-strong bg-bg-elev",
        className,
      )}
      onClick={() => toggleShareMessage(messageId)}
    >
      {selected && <Check size={12} aria-hidden />}
    </button>
  );
}
