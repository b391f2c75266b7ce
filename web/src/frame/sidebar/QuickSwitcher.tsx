import { MessageSquare, Pin, X } from "lucide-react";
import { useEffect, useMemo, useRef, useState } from "react";
import { createPortal } from "react-dom";
import type { Conversation } from "../../api";
import { cn } from "../../shared/cn";
import { SearchHeader } from "../../shared/SearchHeader";
import { threadStore, useThreadStore } from "../../stores/threadStore";
import { slideIn } from "../motion";
import { moveHighlight, switcherEntries } from "./switcherEntries";
import { UNTITLED } from "./SidebarRow";

export interface QuickSwitcherProps {
  threads: Conversation[];
  articleMode: boolean;
  onClose: () => void;
}

function Hint({ keys, label }: { keys: string; label: string }) {
  return (
    <span className="flex items-center gap-1">
      <kbd className="rounded-xs border border-border bg-bg-sunk px-1 font-sans text-[10.5px] text-ink-3">{keys}</kbd>
      {label}
    </span>
  );
}

/** The layer that finds a conversation of the current mode by its title. */
export function QuickSwitcher({ threads, articleMode, onClose }: QuickSwitcherProps) {
  const [query, setQuery] = useState("");
  const [highlight, setHighlight] = useState(0);
  const currentThreadId = useThreadStore((s) => s.currentThreadId);
  const field = useRef<HTMLInputElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const entries = useMemo(() => switcherEntries(threads, query), [threads, query]);
  const recent = query.trim() === "";

  useEffect(() => {
    field.current?.focus();
    slideIn(panel.current);
  }, []);

  const open = (thread: Conversation | undefined) => {
    if (!thread) return;
    threadStore.selectThread(thread.id);
    onClose();
  };

  const onKeyDown = (event: React.KeyboardEvent) => {
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight((at) => moveHighlight(at, event.key === "ArrowDown" ? 1 : -1, entries.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      open(entries[highlight]);
    } else if (event.key === "Escape") {
      event.preventDefault();
      onClose();
    }
  };

  return createPortal(
    <div
      className="fixed inset-0 z-[80]"
      style={{ background: "rgba(22, 21, 19, 0.28)" }}
      onPointerDown={(event) => event.target === event.currentTarget && onClose()}
      data-quick-switcher
    >
      <div
        ref={panel}
        role="dialog"
        aria-label="快速切换对话"
        className="mx-auto flex w-[calc(100%-32px)] max-w-[520px] flex-col overflow-hidden rounded-xl border border-border bg-bg-modal shadow-lg"
        style={{ marginTop: "18vh" }}
        onKeyDown={onKeyDown}
      >
        <SearchHeader
          size="dialog"
          className="px-3.5 py-3"
          fieldRef={field}
          label={articleMode ? "搜索文章对话" : "搜索聊天对话"}
          placeholder={articleMode ? "搜索文章对话…" : "搜索聊天对话…"}
          value={query}
          onChange={(event) => {
            setQuery(event.target.value);
            setHighlight(0);
          }}
          trailing={
            <>
              {query !== "" && (
                <button
                  type="button"
                  aria-label="清除"
                  onClick={() => {
                    setQuery("");
                    setHighlight(0);
                    field.current?.focus();
                  }}
                  className="ui-interactive flex h-6 w-6 items-center justify-center rounded-xs text-ink-4 hover:bg-bg-hover"
                >
                  <X aria-hidden size={13} />
                </button>
              )}
              <kbd className="rounded-xs border border-border bg-bg-sunk px-1.5 font-sans text-[10.5px] text-ink-4">ESC</kbd>
            </>
          }
        />
        <div className="max-h-[360px] overflow-y-auto p-1.5" role="listbox" aria-label="对话">
          {recent && entries.length > 0 && <div className="px-2 pb-1 pt-1.5 text-[11.5px] text-ink-4">最近对话</div>}
          {entries.length === 0 ? (
            <p className="px-2 py-6 text-center text-[13px] text-ink-4">无匹配对话</p>
          ) : (
            entries.map((thread, index) => {
              const isCurrent = thread.id === currentThreadId;
              return (
                <div
                  key={thread.id}
                  role="option"
                  aria-selected={index === highlight}
                  data-thread-id={thread.id}
                  onMouseEnter={() => setHighlight(index)}
                  onClick={() => open(thread)}
                  className={cn(
                    "flex h-9 cursor-pointer items-center gap-2 rounded-md px-2.5 text-[13px] text-ink-2",
                    index === highlight && "bg-bg-hover text-ink",
                  )}
                >
                  <MessageSquare aria-hidden size={13} className={cn("shrink-0", isCurrent ? "text-accent" : "text-ink-4")} />
                  <span className="min-w-0 flex-1 truncate">{thread.title || UNTITLED}</span>
                  {thread.pinned && <Pin aria-hidden size={11} className="shrink-0 text-ink-4" />}
                  {isCurrent && (
                    <span className="shrink-0 rounded-full bg-accent-soft px-1.5 text-[10.5px] leading-4 text-accent-ink">当前</span>
                  )}
                </div>
              );
            })
          )}
        </div>
        <div className="flex items-center gap-4 border-t border-border-hairline px-3.5 py-2 text-[11px] text-ink-4">
          <Hint keys="↑↓" label="导航" />
          <Hint keys="↵" label="打开" />
          <Hint keys="ESC" label="关闭" />
        </div>
      </div>
    </div>,
    document.body,
  );
}
