import { ChevronRight } from "lucide-react";
import { useCallback, useEffect, useMemo, useRef, useState, type ReactNode } from "react";
import type { Conversation } from "../../api";
import { copyText } from "../../shared/clipboard";
import { cn } from "../../shared/cn";
import { ROW_INDEX, useWindowedRows } from "../../shared/useWindowedRows";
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

const loadMore = () => void threadStore.loadMoreThreads();

const MUTED_GROUPS: readonly DateGroup[] = ["本月", "更早"];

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

/** The control of a row that the arrow keys move the focus to. */
const rowFocus = (row: HTMLElement) => row.querySelector<HTMLElement>("[data-list-focus]");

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
  const scroller = useRef<HTMLDivElement>(null);
  const slowLoad = useSlowLoad(loadingMore);
  const paging = mode !== "wechat";

  primeSeen(threads);
  useEffect(() => markSeen(threads), [threads]);
  const sections = useMemo(() => buildSections(threads, new Date()), [threads]);
  const items = useMemo(() => listItems(sections, foldedGroups, foldedParents), [sections, foldedGroups, foldedParents]);

  const menuRow = menu ? items.findIndex((item) => item.kind === "thread" && item.node.thread.id === menu.threadId) : -1;
  const anyFolded = sections.groups.some((section) => foldedGroups.has(section.group));
  const windowed = useWindowedRows({
    count: items.length,
    scroller,
    estimate: (index) => (items[index] ? itemHeight(items[index]) : 0),
    getKey: useCallback((index: number) => items[index]?.key ?? index, [items]),
    overscan: OVERSCAN,
    isStop: (index) => items[index] !== undefined && isFocusStop(items[index]),
    keep: menuRow >= 0 ? [menuRow] : [],
    // Without enough rows to fill the view the next page loads by itself, unless some are folded away.
    nearEnd: paging
      ? { margin: PAGING_MARGIN, onReach: hasMore && !loading && !loadingMore ? loadMore : null, fill: !anyFolded }
      : undefined,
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
  for (const { index, start } of windowed.items) {
    const item = items[index];
    if (!item) continue;
    const last = runs.at(-1);
    const node = (
      <div key={item.key} {...{ [ROW_INDEX]: index }} className="absolute inset-x-0" style={{ top: start }}>
        {renderContent(item)}
      </div>
    );
    if (last && last.section === item.section) last.nodes.push(node);
    else runs.push({ section: item.section, nodes: [node] });
  }

  return (
    <div
      ref={scroller}
      onScroll={() => menu && setMenu(null)}
      onKeyDown={(event) => windowed.moveByKey(event, rowFocus)}
      {...windowed.focusTracking}
      className="min-h-0 flex-1 overflow-y-auto px-2 pb-2"
      data-thread-list
    >
      <div className="relative" style={{ height: windowed.total }}>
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
