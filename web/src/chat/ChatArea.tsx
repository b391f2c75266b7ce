// The chat view: the open conversation's transcript, the composer and its queue,
// the header and the tools beside it.

import { lazy, Suspense, useCallback, useEffect, useMemo, useRef, useState } from "react";
import "./chat.css";
import { useAppStore } from "../stores/appStore";
import { useGoalStore } from "../stores/goalStore";
import { fileTabStore, useFileTabStore } from "../stores/fileTabStore";
import { useThreadStore } from "../stores/threadStore";
import { ChatActionsContext, MessageAttachmentsContext, MessageSourceContext, messageSourceOf, type ChatActions } from "./ChatContext";
import { AnswerAnnouncer } from "./AnswerAnnouncer";
import { ChatHeader } from "./ChatHeader";
import { ChatComposer } from "./composer/ChatComposer";
import { QueueList } from "./QueueList";
import { SectionErrorBoundary } from "./SectionErrorBoundary";
import { InertWhile } from "./share/InertWhile";
import { ShareBar } from "./share/ShareBar";
import { shareableIds, shareSelectionFrom } from "./share/shareSelection";
import { fallbackErrorsOf } from "./trace/fallbackErrors";
import { SessionTracePanel } from "./trace/SessionTracePanel";
import { earlierOffer } from "./session/sessionState";
import { artifactPaths } from "./artifactPaths";
import { useGoalRuns } from "./goal/useGoalRuns";
import { TaskList } from "./TaskList";
import { todoListStatus } from "./todoStatus";
import { terminalTabStore, useTerminalTabStore } from "./terminalTabStore";
import { LoadingSkeleton } from "./transcript/LoadingSkeleton";
import { StartPage } from "./transcript/StartPage";
import { Transcript } from "./transcript/Transcript";
import { useChatSession } from "./useChatSession";
import { useChatShortcuts } from "./useChatShortcuts";
import { useLatch } from "../shared/useLatch";
import { preloadMarkdown } from "../shared/markdown/StreamingMarkdown";
import { UtilityRail, type RailPanel } from "./UtilityRail";

const ARTICLE_SKILL = "wechat_writer";
const MemoryDialog = lazy(() => import("./memory/MemoryDialog"));
const GoalDialog = lazy(() => import("./goal/GoalDialog"));
const ArtifactsPanel = lazy(() => import("./ArtifactsPanel"));
const TerminalPanel = lazy(() => import("./terminal/TerminalPanel"));

function toggleTree(): void {
  const { isOpen, showTree, tabs } = fileTabStore.getState();
  if (isOpen && showTree) {
    fileTabStore.setShowTree(false);
    if (tabs.length === 0) fileTabStore.close();
  } else {
    fileTabStore.openFiles();
  }
}

export default function ChatArea() {
  const [session, state] = useChatSession();
  const view = useAppStore((s) => s.view);
  const boundSkill = useThreadStore((s) => s.threads.find((thread) => thread.id === state.threadId)?.bound_skill);
  const workbenchOpen = useFileTabStore((s) => s.isOpen);
  const treeOpen = useFileTabStore((s) => s.isOpen && s.showTree);
  const terminalOpen = useTerminalTabStore((s) => s.isOpen);
  const hasTerminalTabs = useTerminalTabStore((s) => s.tabs.length > 0);
  const [panel, setPanel] = useState<RailPanel | null>(null);
  const closePanel = useCallback(() => setPanel(null), []);
  const memoryUsed = useLatch(panel === "memory");
  const artifactsUsed = useLatch(panel === "artifacts");
  const artifacts = useMemo(() => artifactPaths(state.messages), [state.messages]);
  const traceOpen = panel === "trace";
  const closeTrace = useCallback(() => setPanel((open) => (open === "trace" ? null : open)), []);
  const goalDialogUsed = useLatch(useGoalStore((s) => s.dialogOpen));
  const goalPaused = useGoalStore((s) => s.threadId === state.threadId && s.goal?.status === "paused");
  useGoalRuns(session);
  // The answer renderer is heavy: it loads once a conversation shows, not on the welcome page.
  useEffect(() => {
    if (state.threadId !== null) preloadMarkdown();
  }, [state.threadId]);
  const [shareSelectedIds, setShareSelectedIds] = useState<string[] | null>(null);

  const isArticle = view === "wechat" || boundSkill === ARTICLE_SKILL;
  const busy = state.running && !state.asking;
  const visible = useMemo(() => state.messages.slice(-state.visibleWindow), [state.messages, state.visibleWindow]);
  const source = useMemo(() => messageSourceOf(session), [session]);
  const visibleRef = useRef(visible);
  visibleRef.current = visible;
  const shareMode = shareSelectedIds !== null;

  const actions = useMemo<ChatActions>(
    () => ({
      onSend: (text, attachments) => session.send(text, attachments),
      onQueue: (text, attachments) => session.queueMessage(text, attachments),
      onCancel: () => void session.cancel(),
      onAnswerAsk: (answer) => void session.answerAsk(answer),
      askError: state.askError,
      onRegenerate: (id) => void session.regenerate(id),
      canRegenerate: !state.running,
      setQuote: (quote) => session.setQuote(quote),
      quote: state.quote,
      contextItems: state.contextItems,
      isRunning: busy,
      isDisabled: busy,
      shareMode,
      shareSelectedIds: shareSelectedIds ?? [],
      beginShare: (id) => setShareSelectedIds(shareSelectionFrom(visibleRef.current, id)),
      toggleShareMessage: (id) =>
        setShareSelectedIds((ids) => (ids === null ? ids : ids.includes(id) ? ids.filter((known) => known !== id) : [...ids, id])),
      selectAllShareMessages: () => setShareSelectedIds(shareableIds(visibleRef.current)),
      cancelShare: () => setShareSelectedIds(null),
    }),
    [session, state.askError, state.running, state.quote, state.contextItems, busy, shareMode, shareSelectedIds],
  );

  const attachmentsOf = useCallback(
    (id: string) => {
      const message = visible.find((shown) => shown.id === id);
      const attachments = message?.meta && "attachments" in message.meta ? message.meta.attachments : undefined;
      return Array.isArray(attachments) ? attachments : [];
    },
    [visible],
  );

  const shortcuts = useMemo(
    () => ({ toggleTerminal: () => terminalTabStore.toggle(), toggleTree, leaveShare: () => setShareSelectedIds(null) }),
    [],
  );
  useChatShortcuts(shortcuts);

  const fallbackErrors = useMemo(() => (traceOpen ? fallbackErrorsOf(state.messages) : []), [traceOpen, state.messages]);

  const offer = earlierOffer(state.messages.length, state.visibleWindow, state.total);
  const earlier = offer && (
    <div className="flex justify-center pb-3">
      <button
        type="button"
        disabled={state.loadingEarlier || state.running}
        className="rounded-full border border-border px-3 py-1 text-[12px] text-ink-3 hover:bg-bg-hover disabled:opacity-50"
        onClick={() => void session.loadEarlier()}
      >
        {state.loadingEarlier ? "正在加载更早消息…" : `加载更早的 ${offer.count} 条消息`}
      </button>
    </div>
  );

  const placeholder = state.asking
    ? "请先回答上方问题…"
    : busy
      ? "回车加入队列，生成结束后自动发送…"
      : isArticle
        ? "写点什么…"
        : "聊点什么…";
  const queued = state.queue.filter((item) => item.threadId === state.threadId);
  const todoStatus = todoListStatus({ goalPaused, ...state });

  let body;
  if (state.loadFailed) {
    body = (
      <div className="flex flex-1 flex-col items-center justify-center gap-2 text-[13px] text-ink-3">
        <p>对话加载失败</p>
        <button type="button" className="rounded-md border border-border px-3 py-1 hover:bg-bg-hover" onClick={() => session.open(state.threadId)}>
          重试
        </button>
      </div>
    );
  } else if (state.loading && state.messages.length === 0) {
    body = <LoadingSkeleton />;
  } else {
    const empty = isArticle ? <p className="flex flex-1 items-center justify-center text-[14px] text-ink-4">写点什么...</p> : <StartPage />;
    body = <Transcript messages={visible} header={earlier} empty={empty} />;
  }

  return (
    <ChatActionsContext.Provider value={actions}>
      <MessageSourceContext.Provider value={source}>
        <MessageAttachmentsContext.Provider value={attachmentsOf}>
          <div className="flex h-full min-h-0 min-w-0 flex-col" data-chat-area="">
            <ChatHeader
              threadId={state.threadId}
              messageCount={Math.max(state.total, state.messages.length)}
              underWindowButtons={view !== "wechat"}
            />
            <div className="relative flex min-h-0 min-w-0 flex-1">
              <div className="flex min-w-0 flex-1 flex-col">
                <div className="flex min-h-0 flex-1 flex-col overflow-y-auto">{body}</div>
                <AnswerAnnouncer messages={state.messages} />
                {!shareMode && (
                  <>
                    <SectionErrorBoundary name="任务清单" resetKey={`${state.threadId}:${state.todos.length}:${todoStatus}`}>
                      <TaskList todos={state.todos} status={todoStatus} running={state.running} />
                    </SectionErrorBoundary>
                    <QueueList
                      items={queued}
                      running={state.running}
                      onSend={(id) => void session.sendQueued(id)}
                      onRemove={(id) => session.removeQueued(id)}
                    />
                  </>
                )}
                {shareMode && <ShareBar />}
                <InertWhile inert={shareMode}>
                  <ChatComposer placeholder={placeholder} asking={state.asking} />
                </InertWhile>
                {hasTerminalTabs && (
                  <Suspense fallback={null}>
                    <TerminalPanel threadId={state.threadId} />
                  </Suspense>
                )}
              </div>
              {state.threadId !== null && (
                <SessionTracePanel open={traceOpen} threadId={state.threadId} running={state.running} fallbackErrors={fallbackErrors} onClose={closeTrace} />
              )}
              {view === "chat" && !workbenchOpen && (
                <UtilityRail
                  hasThread={state.threadId !== null}
                  treeOpen={treeOpen}
                  openPanel={panel}
                  terminalOpen={terminalOpen}
                  onToggleTree={toggleTree}
                  onOpenPanel={(next) => setPanel((open) => (open === next ? null : next))}
                  onToggleTerminal={() => terminalTabStore.toggle()}
                />
              )}
              <Suspense fallback={null}>
                {memoryUsed && <MemoryDialog open={panel === "memory"} threadId={state.threadId} onClose={() => setPanel(null)} />}
                {goalDialogUsed && <GoalDialog />}
                {artifactsUsed && <ArtifactsPanel open={panel === "artifacts"} paths={artifacts} onClose={closePanel} />}
              </Suspense>
            </div>
          </div>
        </MessageAttachmentsContext.Provider>
      </MessageSourceContext.Provider>
    </ChatActionsContext.Provider>
  );
}
