import { defaultRangeExtractor, useVirtualizer, type Range } from "@tanstack/react-virtual";
import { ChevronRight } from "lucide-react";
import { useCallback, useEffect, useLayoutEffect, useMemo, useRef, useState, type KeyboardEvent, type ReactNode } from "react";
import type { Conversation } from "../../api";
import { copyText } from "../../shared/clipboard";
import { cn } from "../../shared/cn";
import { keepIndexes } from "../../shared/windowRange";
import { isArticleThread } from "../../stores/articleEntry";
import { threadStore, useThreadStore } from "../../stores/threadStore";
import { ChannelRow } from "./ChannelRow";
import { dateGroupOf, INITIALLY_FOLDED, type DateGroup } from "./dateGroups";
import { isFocusStop, itemHeight, listItems, type ListItem, type SectionKey } from "./listItems";
import { RowMenu, type RowMenuTarget } from "./RowMenu";
import { markSeen, primeSeen } from "./seenThreads";
import { openThread, type SidebarMode } from "./sidebarActions";
import { buildSections, parentsOf, rootOf } from "./threadSections";
import { ThreadRow } from "./ThreadRow";
import { useSlowLoad } from "./usePagingPlaceholder";

/** Distance from the end of the list below which the next page loads. */
export const PAGING_MARGIN = 96;

/** Rows drawn beyond each end of the visible area. */
const OVERSCAN = 8;

const MUTED_GROUPS: readonly DateGroup[] = ["本月", "更早"];

const NAVIGATION_KEYS = ["ArrowDown", "ArrowUp", "Home", "End"];

function toggled<T>(set: ReadonlySet<T>, value: T): Set<T> {
  const next = new Set(set);
  if (!next.delete(value)) next.add(value);
  return next;
}

/** The attributes of a section's element: a channel's or a date group's name. */
function sectionAttributes(section: SectionKey): Record<string, string> {
  if (section.startsWith("channel:")) return { "data-channel": section.slice("channel:".length) };
  if (section.startsWith("group:")) return { "data-date-group": section.slice("group:".length) };
  return {};
}

/** The index of the focus stop `step` stops away from `from` (Home and End: the first and the last). */
function nextStop(items: readonly ListItem[], from: number, key: string): number | undefined {
  const stops = items.flatMap((item, index) => (isFocusStop(item) ? [index] : []));
  if (key === "Home") return stops[0];
  if (key === "End") return stops.at(-1);
  if (key === "ArrowDown") return stops.find((index) => index > from);
  return [...stops].reverse().find((index) => index < from);
}

export interface ThreadListProps {
  threads: Conversation[];
  mode: SidebarMode;
  channelTypes: ReadonlyMap<string, string>;
}

/**
 * The conversations of the chat or article-writing mode. Only the rows near the visible area are
 * drawn; the row holding the focus and the row whose menu is open stay drawn wherever the list is
 * scrolled, and the arrow keys, Home and End move the focus through the whole list.
 */
export function ThreadList({ threads, mode, channelTypes }: ThreadListProps) {
  const currentThreadId = useThreadStore((s) => s.currentThreadId);
  const activeRunIds = useThreadStore((s) => s.activeRunIds);
  const unreadThreadIds = useThreadStore((s) => s.unreadThreadIds);
  const hasMore = useThreadStore((s) => s.threadHasMore);
  const loadingMore = useThreadStore((s) => s.loadingMoreThreads);
  const loading = useThreadStore((s) => s.loading);
  const [foldedGroups, setFoldedGroups] = useState<ReadonlySet<DateGroup>>(() => new Set(INITIALLY_FOLDED));
  const [foldedParents, setFoldedParents] = useState<ReadonlySet<string>>(() => new Set());
  const [renamingId, setRenamingId] = useState<string | null>(null);
  const [menu, setMenu] = useState<RowMenuTarget | null>(null);
  const [focusTarget, setFocusTarget] = useState<number | null>(null);
  const focusedKey = useRef<string | null>(null);
  const scroller = useRef<HTMLDivElement>(null);
  const slowLoad = useSlowLoad(loadingMore);
  const paging = mode !== "wechat";

  primeSeen(threads);
  useEffect(() => markSeen(threads), [threads]);
  const sections = useMemo(() => buildSections(threads, new Date()), [threads]);
  const items = useMemo(() => listItems(sections, foldedGroups, foldedParents), [sections, foldedGroups, foldedParents]);

  const menuKey = menu && items.find((item) => item.kind === "thread" && item.node.thread.id === menu.threadId)?.key;
  const indexOfKey = (key: string | null | undefined) => (key ? items.findIndex((item) => item.key === key) : -1);
  const kept = () => [indexOfKey(focusedKey.current), indexOfKey(menuKey), focusTarget ?? -1];
  const keptRef = useRef(kept);
  keptRef.current = kept;

  const virtualizer = useVirtualizer({
    count: items.length,
    getScrollElement: () => scroller.current,
    estimateSize: (index) => itemHeight(items[index] as ListItem),
    getItemKey: useCallback((index: number) => (items[index] as ListItem).key, [items]),
    overscan: OVERSCAN,
    // A new function when the kept rows change, so the window is worked out again.
    rangeExtractor: useCallback(
      (range: Range) => keepIndexes(defaultRangeExtractor(range), keptRef.current(), range.count),
      [menuKey, focusTarget],
    ),
  });

  // The current conversation's date group unfolds by itself.
  const current = threads.find((t) => t.id === currentThreadId);
  const currentGroup = useMemo(() => {
    if (!current || current.pinned || current.channel_id || isArticleThread(current)) return null;
    const rootId = rootOf(current.id, parentsOf(threads.filter((t) => !t.channel_id)));
    const root = threads.find((t) => t.id === rootId) ?? current;
    return root.pinned ? null : dateGroupOf(root.updated_at, new Date());
  }, [current, threads]);
  useEffect(() => {
    if (currentGroup && foldedGroups.has(currentGroup)) {
      setFoldedGroups((folded) => new Set([...folded].filter((g) => g !== currentGroup)));
    }
  }, [currentGroup, foldedGroups]);

  // Without enough rows to scroll, the next page loads by itself.
  const anyFolded = sections.groups.some((section) => foldedGroups.has(section.group));
  useLayoutEffect(() => {
    if (!paging || !hasMore || loading || loadingMore || anyFolded) return;
    const frame = requestAnimationFrame(() => {
      const element = scroller.current;
      if (element && element.scrollHeight <= element.clientHeight + PAGING_MARGIN) {
        void threadStore.loadMoreThreads();
      }
    });
    return () => cancelAnimationFrame(frame);
  }, [threads, paging, hasMore, loading, loadingMore, anyFolded]);

  // A focus move by key lands once its row is drawn.
  useLayoutEffect(() => {
    if (focusTarget === null) return;
    const target = scroller.current?.querySelector<HTMLElement>(`[data-index="${focusTarget}"] [data-list-focus]`);
    if (!target) return;
    target.focus();
    setFocusTarget(null);
  });

  const onScroll = () => {
    if (menu) setMenu(null);
    const element = scroller.current;
    if (!paging || !element) return;
    if (element.scrollHeight - element.scrollTop - element.clientHeight < PAGING_MARGIN) {
      void threadStore.loadMoreThreads();
    }
  };

  const itemOf = (element: EventTarget) =>
    element instanceof Element ? element.closest<HTMLElement>("[data-index]")?.dataset.index : undefined;

  const onFocus = (event: React.FocusEvent) => {
    const index = itemOf(event.target);
    focusedKey.current = index === undefined ? null : (items[Number(index)]?.key ?? null);
  };

  const onKeyDown = (event: KeyboardEvent) => {
    const target = event.target as HTMLElement;
    if (!NAVIGATION_KEYS.includes(event.key) || !target.matches("[data-list-focus]")) return;
    const index = itemOf(target);
    if (index === undefined) return;
    const next = nextStop(items, Number(index), event.key);
    event.preventDefault();
    if (next !== undefined) setFocusTarget(next);
  };

  const markers = (id: string) => ({ answering: activeRunIds.includes(id), unread: unreadThreadIds.includes(id) });
  const open = (id: string) => () => openThread(id, mode);

  const renderContent = (item: ListItem): ReactNode => {
    switch (item.kind) {
      case "heading":
        return (
          <div className="flex h-[34px] items-end px-2 pb-1 text-[11.5px] font-medium text-ink-4">
            {item.text}
            {item.count !== undefined && <span className="ml-1 tabular-nums">{item.count}</span>}
          </div>
        );
      case "group":
        return (
          <button
            type="button"
            data-list-focus
            aria-expanded={!item.folded}
            onClick={() => setFoldedGroups((set) => toggled(set, item.group))}
            className={cn(
              "sidebar-date-group__toggle flex h-[34px] w-full items-end gap-1 rounded-sm px-2 pb-1 text-left text-[11.5px] font-medium",
              MUTED_GROUPS.includes(item.group) ? "text-ink-5" : "text-ink-4",
            )}
          >
            <span>{item.group}</span>
            <span className="tabular-nums">{item.count}</span>
            <ChevronRight aria-hidden size={11} className={cn("mb-[3px] transition-transform", !item.folded && "rotate-90")} />
          </button>
        );
      case "channel":
        return (
          <ChannelRow
            thread={item.thread}
            channelType={channelTypes.get(item.channelId)}
            position={item.position}
            current={item.thread.id === currentThreadId}
            markers={markers(item.thread.id)}
            onOpen={open(item.thread.id)}
          />
        );
      case "thread": {
        const { thread, children } = item.node;
        return (
          <ThreadRow
            thread={thread}
            position={item.position}
            isChild={item.isChild}
            childCount={children.length}
            folded={item.folded}
            onToggleFold={() => setFoldedParents((set) => toggled(set, thread.id))}
            current={thread.id === currentThreadId}
            markers={markers(thread.id)}
            onOpen={open(thread.id)}
            renaming={renamingId === thread.id}
            onRenameEnd={() => setRenamingId(null)}
            menuOpen={menu?.threadId === thread.id}
            onMenu={(button) =>
              setMenu((shown) =>
                shown?.threadId === thread.id ? null : { threadId: thread.id, anchor: button.getBoundingClientRect() },
              )
            }
          />
        );
      }
    }
  };

  // Consecutive drawn items of one section share the section's element.
  const runs: { section: SectionKey; nodes: ReactNode[] }[] = [];
  for (const { index, start } of virtualizer.getVirtualItems()) {
    const item = items[index];
    if (!item) continue;
    const last = runs.at(-1);
    const node = (
      <div key={item.key} data-index={index} className="absolute inset-x-0" style={{ top: start }}>
        {renderContent(item)}
      </div>
    );
    if (last && last.section === item.section) last.nodes.push(node);
    else runs.push({ section: item.section, nodes: [node] });
  }

  return (
    <div
      ref={scroller}
      onScroll={onScroll}
      onFocus={onFocus}
      onKeyDown={onKeyDown}
      className="min-h-0 flex-1 overflow-y-auto px-2 pb-2"
      data-thread-list
    >
      <div className="relative" style={{ height: virtualizer.getTotalSize() }}>
        {runs.map(({ section, nodes }) => (
          <section key={section} {...sectionAttributes(section)}>
            {nodes}
          </section>
        ))}
      </div>
      {slowLoad && (
        <div aria-hidden data-paging-placeholder>
          <div className="my-1 h-[38px] animate-pulse rounded-md bg-bg-hover" />
          <div className="my-1 h-[38px] animate-pulse rounded-md bg-bg-hover" />
        </div>
      )}
      <RowMenu
        target={menu}
        onClose={() => setMenu(null)}
        returnFocus={(id) =>
          scroller.current?.querySelector<HTMLElement>(`[data-thread-id="${CSS.escape(id)}"] [data-row-menu]`)?.focus()
        }
        onRename={setRenamingId}
        onFork={(id) => void threadStore.forkThread(id)}
        onCopyId={(id) => void copyText(id)}
        onDelete={(id) => void threadStore.deleteThread(id).catch(() => undefined)}
      />
    </div>
  );
}
