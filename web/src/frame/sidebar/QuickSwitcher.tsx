import { MessageSquare, Pin, X } from "lucide-react";
import * as Dialog from "@radix-ui/react-dialog";
import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from "react";
import type { Conversation } from "../../api";
import { cn } from "../../shared/cn";
import { SearchHeader } from "../../shared/SearchHeader";
import { ROW_INDEX, useWindowedRows } from "../../shared/useWindowedRows";
import { threadStore, useThreadStore } from "../../stores/threadStore";
import { slideIn } from "../motion";
import { moveHighlight, switcherEntries } from "./switcherEntries";
import { UNTITLED } from "./SidebarRow";
import { DisplayName } from "../../shared/DisplayName";

export interface QuickSwitcherProps {
  threads: Conversation[];
  articleMode: boolean;
  onClose: () => void;
}

/** An entry's height. */
const ENTRY_PX = 36;

const optionId = (index: number) => `quick-switcher-option-${index}`;

function Hint({ keys, label }: { keys: string; label: string }) {
  return (
    <span className="flex items-center gap-1">
      <kbd className="rounded-xs border border-border bg-bg-sunk px-1 font-sans text-[10.5px] text-ink-3">{keys}</kbd>
      {label}
    </span>
  );
}

/**
 * The layer that finds a conversation of the current mode by its title. It is a modal dialog:
 * the focus stays inside while it is open and the page behind is hidden from assistive
 * technology and ignores the pointer; Escape and a press on the backdrop close it.
 */
export function QuickSwitcher({ threads, articleMode, onClose }: QuickSwitcherProps) {
  const [query, setQuery] = useState("");
  const [highlight, setHighlight] = useState(0);
  const currentThreadId = useThreadStore((s) => s.currentThreadId);
  const field = useRef<HTMLInputElement>(null);
  const panel = useRef<HTMLDivElement>(null);
  const list = useRef<HTMLDivElement>(null);
  const entries = useMemo(() => switcherEntries(threads, query), [threads, query]);
  const recent = query.trim() === "";

  const open = (thread: Conversation | undefined) => {
    if (!thread) return;
    threadStore.selectThread(thread.id);
    onClose();
  };

  /** The arrows and Enter work in the field and in the list; other buttons keep their own keys. */
  const onKeyDown = (event: React.KeyboardEvent) => {
    if (event.target !== field.current && event.target !== list.current) return;
    if (event.key === "ArrowDown" || event.key === "ArrowUp") {
      event.preventDefault();
      setHighlight((at) => moveHighlight(at, event.key === "ArrowDown" ? 1 : -1, entries.length));
    } else if (event.key === "Enter") {
      event.preventDefault();
      open(entries[highlight]);
    }
  };


  return (
    <Dialog.Root open onOpenChange={(open) => !open && onClose()}>
      <Dialog.Portal>
        <Dialog.Overlay className="fixed inset-0 z-[80]" style={{ background: "rgba(22, 21, 19, 0.28)" }} data-quick-switcher>
          <Dialog.Content
            ref={panel}
            aria-describedby={undefined}
            className="mx-auto flex w-[calc(100%-32px)] max-w-[520px] flex-col overflow-hidden rounded-xl border border-border bg-bg-modal shadow-lg outline-none"
            style={{ marginTop: "18vh" }}
            onOpenAutoFocus={(event) => {
              event.preventDefault();
              field.current?.focus();
              slideIn(panel.current);
            }}
            onKeyDown={onKeyDown}
          >
            <Dialog.Title className="sr-only">快速切换对话</Dialog.Title>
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
            {recent && entries.length > 0 && <div className="px-3.5 pb-1 pt-3 text-[11.5px] text-ink-4">最近对话</div>}
            <SwitcherOptions
              list={list}
              entries={entries}
              highlight={highlight}
              currentThreadId={currentThreadId}
              onHighlight={setHighlight}
              onOpen={open}
            />
            <div className="flex items-center gap-4 border-t border-border-hairline px-3.5 py-2 text-[11px] text-ink-4">
              <Hint keys="↑↓" label="导航" />
              <Hint keys="↵" label="打开" />
              <Hint keys="ESC" label="关闭" />
            </div>
          </Dialog.Content>
        </Dialog.Overlay>
      </Dialog.Portal>
    </Dialog.Root>
  );
}

interface SwitcherOptionsProps {
  list: RefObject<HTMLDivElement>;
  entries: readonly Conversation[];
  highlight: number;
  currentThreadId: string | null;
  onHighlight: (index: number) => void;
  onOpen: (thread: Conversation) => void;
}

/** The entries, of which only those near the list's view are drawn, and the highlighted one wherever it is. */
function SwitcherOptions({ list, entries, highlight, currentThreadId, onHighlight, onOpen }: SwitcherOptionsProps) {
  const rowsStart = useRef<HTMLDivElement>(null);
  const windowed = useWindowedRows({
    count: entries.length,
    scroller: list,
    start: rowsStart,
    estimate: ENTRY_PX,
    getKey: useCallback((index: number) => entries[index]?.id ?? index, [entries]),
    keep: [highlight],
  });

  // The highlighted entry stays in sight as the arrows move it through a long list.
  const { virtualizer } = windowed;
  useEffect(() => {
    if (highlight < entries.length) virtualizer.scrollToIndex(highlight, { align: "auto" });
  }, [highlight, entries, virtualizer]);

  return (
    <div
      ref={list}
      tabIndex={0}
      className="max-h-[360px] overflow-y-auto p-1.5 outline-none focus-visible:shadow-[inset_0_0_0_2px_color-mix(in_oklab,var(--accent)_22%,transparent)]"
      role="listbox"
      aria-label="对话"
      aria-activedescendant={entries.length > 0 ? optionId(highlight) : undefined}
    >
      <div ref={rowsStart} className="relative" style={{ height: windowed.total }}>
        {windowed.items.map((item) => {
          const thread = entries[item.index];
          if (!thread) return null;
          const index = item.index;
          const isCurrent = thread.id === currentThreadId;
          return (
            <div
              key={item.key}
              id={optionId(index)}
              {...{ [ROW_INDEX]: index }}
              role="option"
              aria-selected={index === highlight}
              aria-setsize={entries.length}
              aria-posinset={index + 1}
              data-thread-id={thread.id}
              onMouseEnter={() => onHighlight(index)}
              onClick={() => onOpen(thread)}
              className={cn(
                "absolute inset-x-0 flex h-9 cursor-pointer items-center gap-2 rounded-md px-2.5 text-[13px] text-ink-2",
                index === highlight && "bg-bg-hover text-ink",
              )}
              style={{ top: item.start - windowed.offset }}
            >
              <MessageSquare aria-hidden size={13} className={cn("shrink-0", isCurrent ? "text-accent" : "text-ink-4")} />
              <DisplayName className="min-w-0 flex-1 truncate" name={thread.title || UNTITLED} />
              {thread.pinned && <Pin aria-hidden size={11} className="shrink-0 text-ink-4" />}
              {isCurrent && (
                <span className="shrink-0 rounded-full bg-accent-soft px-1.5 text-[10.5px] leading-4 text-accent-ink">当前</span>
              )}
            </div>
          );
        })}
      </div>
      {entries.length === 0 && <p className="px-2 py-6 text-center text-[13px] text-ink-4">无匹配对话</p>}
    </div>
  );
}
