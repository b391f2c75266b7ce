import { ChevronRight } from "lucide-react";
import { Fragment, useEffect, useLayoutEffect, useMemo, useRef, useState, type ReactNode } from "react";
import type { Conversation } from "../../api";
import { cn } from "../../shared/cn";
import { isArticleThread } from "../../stores/articleEntry";
import { threadStore, useThreadStore } from "../../stores/threadStore";
import { ChannelRow } from "./ChannelRow";
import { dateGroupOf, INITIALLY_FOLDED, type DateGroup } from "./dateGroups";
import { primeSeen } from "./seenThreads";
import { openThread, type SidebarMode } from "./sidebarActions";
import { buildSections, parentsOf, rootOf, type ThreadNode } from "./threadSections";
import { ThreadRow } from "./ThreadRow";
import { useSlowLoad } from "./usePagingPlaceholder";

/** Distance from the end of the list below which the next page loads. */
export const PAGING_MARGIN = 96;

const MUTED_GROUPS: readonly DateGroup[] = ["本月", "更早"];

function SectionHeader({ children }: { children: ReactNode }) {
  return <div className="px-2 pb-1 pt-3 text-[11.5px] font-medium text-ink-4">{children}</div>;
}

export interface ThreadListProps {
  threads: Conversation[];
  mode: SidebarMode;
  channelTypes: ReadonlyMap<string, string>;
}

/** The conversations of the chat or article-writing mode. */
export function ThreadList({ threads, mode, channelTypes }: ThreadListProps) {
  const currentThreadId = useThreadStore((s) => s.currentThreadId);
  const activeRunIds = useThreadStore((s) => s.activeRunIds);
  const unreadThreadIds = useThreadStore((s) => s.unreadThreadIds);
  const hasMore = useThreadStore((s) => s.threadHasMore);
  const loadingMore = useThreadStore((s) => s.loadingMoreThreads);
  const loading = useThreadStore((s) => s.loading);
  const [foldedGroups, setFoldedGroups] = useState<ReadonlySet<DateGroup>>(() => new Set(INITIALLY_FOLDED));
  const [foldedParents, setFoldedParents] = useState<ReadonlySet<string>>(() => new Set());
  const scroller = useRef<HTMLDivElement>(null);
  const slowLoad = useSlowLoad(loadingMore);
  const paging = mode !== "wechat";

  primeSeen(threads.map((t) => t.id));
  const sections = useMemo(() => buildSections(threads, new Date()), [threads]);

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

  const onScroll = () => {
    const element = scroller.current;
    if (!paging || !element) return;
    if (element.scrollHeight - element.scrollTop - element.clientHeight < PAGING_MARGIN) {
      void threadStore.loadMoreThreads();
    }
  };

  let position = 0;
  const markers = (id: string) => ({ answering: activeRunIds.includes(id), unread: unreadThreadIds.includes(id) });
  const open = (id: string) => () => openThread(id, mode);

  const renderNode = (node: ThreadNode, isChild: boolean): ReactNode => {
    const { thread, children } = node;
    const folded = foldedParents.has(thread.id);
    return (
      <Fragment key={thread.id}>
        <ThreadRow
          thread={thread}
          position={position++}
          isChild={isChild}
          childCount={children.length}
          folded={folded}
          onToggleFold={() =>
            setFoldedParents((set) => {
              const next = new Set(set);
              if (!next.delete(thread.id)) next.add(thread.id);
              return next;
            })
          }
          current={thread.id === currentThreadId}
          markers={markers(thread.id)}
          onOpen={open(thread.id)}
        />
        {!folded && children.map((child) => renderNode(child, true))}
      </Fragment>
    );
  };

  return (
    <div ref={scroller} onScroll={onScroll} className="min-h-0 flex-1 overflow-y-auto px-2 pb-2" data-thread-list>
      {sections.pinned.length > 0 && (
        <section>
          <SectionHeader>
            置顶 <span className="tabular-nums">{sections.pinned.length}</span>
          </SectionHeader>
          {sections.pinned.map((node) => renderNode(node, false))}
        </section>
      )}
      {sections.channels.map((section) => (
        <section key={section.channelId} data-channel={section.channelId}>
          <SectionHeader>渠道</SectionHeader>
          {section.threads.map((thread) => (
            <ChannelRow
              key={thread.id}
              thread={thread}
              channelType={channelTypes.get(section.channelId)}
              position={position++}
              current={thread.id === currentThreadId}
              markers={markers(thread.id)}
              onOpen={open(thread.id)}
            />
          ))}
        </section>
      ))}
      {sections.groups.map(({ group, nodes }) => {
        const folded = foldedGroups.has(group);
        return (
          <section key={group} data-date-group={group}>
            <button
              type="button"
              aria-expanded={!folded}
              onClick={() =>
                setFoldedGroups((set) => {
                  const next = new Set(set);
                  if (!next.delete(group)) next.add(group);
                  return next;
                })
              }
              className={cn(
                "sidebar-date-group__toggle flex w-full items-center gap-1 rounded-sm px-2 pb-1 pt-3 text-left text-[11.5px] font-medium",
                MUTED_GROUPS.includes(group) ? "text-ink-5" : "text-ink-4",
              )}
            >
              <span>{group}</span>
              <span className="tabular-nums">{nodes.length}</span>
              <ChevronRight aria-hidden size={11} className={cn("transition-transform", !folded && "rotate-90")} />
            </button>
            {!folded && nodes.map((node) => renderNode(node, false))}
          </section>
        );
      })}
      {slowLoad && (
        <div aria-hidden data-paging-placeholder>
          <div className="my-1 h-[38px] animate-pulse rounded-md bg-bg-hover" />
          <div className="my-1 h-[38px] animate-pulse rounded-md bg-bg-hover" />
        </div>
      )}
    </div>
  );
}
