import { CornerLeftUp } from "lucide-react";
import { useState } from "react";
import { cn } from "../shared/cn";
import { threadStore, useThreadStore } from "../stores/threadStore";

export interface ChatHeaderProps {
  threadId: string | null;
  messageCount: number;
  /** The header lies under the window buttons of the Windows layout and keeps room for them. */
  underWindowButtons: boolean;
}

function TitleField({ threadId, title }: { threadId: string; title: string }) {
  const [editing, setEditing] = useState(false);
  const [draft, setDraft] = useState(title);
  const finish = (save: boolean) => {
    setEditing(false);
    if (save && draft.trim() !== "") void threadStore.renameThread(threadId, draft.trim());
  };
  if (!editing) {
    return (
      <button
        type="button"
        title="点击修改对话名称"
        className="min-w-0 truncate rounded-sm px-1.5 py-0.5 text-[13.5px] font-medium text-ink hover:bg-bg-hover"
        onClick={() => {
          setDraft(title);
          setEditing(true);
        }}
      >
        {title}
      </button>
    );
  }
  return (
    <input
      autoFocus
      aria-label="对话标题"
      placeholder="对话标题"
      value={draft}
      onChange={(event) => setDraft(event.target.value)}
      onBlur={() => finish(true)}
      onKeyDown={(event) => {
        if (event.key === "Enter" && !event.nativeEvent.isComposing) finish(true);
        if (event.key === "Escape") finish(false);
      }}
      className="h-7 min-w-0 rounded-sm border border-border bg-bg-elev px-1.5 text-[13.5px] text-ink outline-none focus:border-accent"
    />
  );
}

/** The bar across the top of the chat view: the title, the parent conversation, the message count. */
export function ChatHeader({ threadId, messageCount, underWindowButtons }: ChatHeaderProps) {
  const record = useThreadStore((s) => s.threads.find((thread) => thread.id === threadId));
  const parent = useThreadStore((s) => s.threads.find((thread) => thread.id === record?.parent_id));
  const title = record?.title || "对话";
  return (
    <header
      data-korvel-drag-region=""
      className={cn("flex h-11 shrink-0 items-center gap-2 border-b border-border-hairline px-3", underWindowButtons && "win-reserve")}
    >
      {threadId !== null ? <TitleField key={threadId} threadId={threadId} title={title} /> : <span className="px-1.5 text-[13.5px] font-medium text-ink">对话</span>}
      {record?.parent_id && (
        <button
          type="button"
          title={`返回父会话：${parent?.title || "未命名对话"}`}
          className="inline-flex max-w-[12rem] items-center gap-1 rounded-full bg-bg-sunk px-2 py-0.5 text-[11.5px] text-ink-3 hover:bg-bg-hover"
          onClick={() => threadStore.selectThread(record.parent_id)}
        >
          <CornerLeftUp size={11} />
          <span className="truncate">{parent?.title || "父会话"}</span>
        </button>
      )}
      {messageCount > 0 && <span className="ml-auto shrink-0 text-[11.5px] text-ink-4">{messageCount} 条消息</span>}
    </header>
  );
}
