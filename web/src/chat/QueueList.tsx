import { Send, X } from "lucide-react";
import { withLabels } from "./model/directives";
import type { QueuedItem } from "./session/sessionState";

function summary(item: QueuedItem): string {
  const text = withLabels(item.text).replace(/\s+/g, " ").trim();
  return text !== "" ? text : `${item.attachments.length} 个附件`;
}

export interface QueueListProps {
  items: QueuedItem[];
  running: boolean;
  onSend(id: string): void;
  onRemove(id: string): void;
}

/** Messages typed during an answer, waiting above the composer. */
export function QueueList({ items, running, onSend, onRemove }: QueueListProps) {
  if (items.length === 0) return null;
  return (
    <ul aria-label="排队中的消息" className="mx-auto flex w-full max-w-[var(--chat-reading-width)] flex-col gap-1 px-4 pb-1.5">
      {items.map((item) => (
        <li key={item.id} className="flex items-center gap-2 rounded-md border border-border bg-bg-sunk px-2.5 py-1.5 text-[12.5px]">
          <span className="shrink-0 rounded-xs bg-bg-elev px-1.5 text-[11px] text-ink-4">排队中</span>
          <span className="min-w-0 flex-1 truncate text-ink-2">{summary(item)}</span>
          {!running && (
            <button type="button" aria-label="发送这条排队消息" className="rounded-xs p-1 text-ink-4 hover:bg-bg-hover hover:text-ink-2" onClick={() => onSend(item.id)}>
              <Send size={13} />
            </button>
          )}
          <button type="button" aria-label="移除这条排队消息" className="rounded-xs p-1 text-ink-4 hover:bg-bg-hover hover:text-ink-2" onClick={() => onRemove(item.id)}>
            <X size={13} />
          </button>
        </li>
      ))}
    </ul>
  );
}
