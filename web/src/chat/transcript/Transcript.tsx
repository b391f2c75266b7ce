// The conversation's messages on the transcript library, driven by the chat
// view's own message list.

import {
  AssistantRuntimeProvider,
  ThreadPrimitive,
  unstable_useThreadMessageIds as useThreadMessageIds,
  useExternalStoreRuntime,
  type AppendMessage,
  type ThreadMessageLike,
} from "@assistant-ui/react";
import { useCallback, useLayoutEffect, useRef, useState, type ReactNode, type RefObject } from "react";
import { ROW_INDEX, useWindowedRows } from "../../shared/useWindowedRows";
import { useChatActions } from "../ChatContext";
import { displayMessage } from "../model/displayParts";
import { isAssistant, type ChatMessage } from "../model/types";
import { AssistantMessage } from "./AssistantMessage";
import { ScrollToBottom } from "./ScrollToBottom";
import { ThinkingIndicator } from "./ThinkingIndicator";
import "./transcript.css";
import { useFollowBottom } from "./useFollowBottom";
import { SystemMessage, UserMessage } from "./UserMessage";

const MESSAGE_COMPONENTS = { UserMessage, AssistantMessage, SystemMessage };

/** A message's height before it is drawn and measured. */
const MESSAGE_ESTIMATE_PX = 160;
/** Messages drawn beyond each edge of the view. */
const OVERSCAN = 3;

/**
 * The messages near the view, each bound to its id rather than to its place; the others stand as
 * the height they were last drawn at. Older messages put in front leave the shown ones as they
 * are, and the view stays on them. The message holding the focus stays drawn. A message chosen for the share picture must be in the page,
 * so in share mode every message is drawn.
 */
function MessageRows({ viewport }: { viewport: RefObject<HTMLDivElement> }) {
  const ids = useThreadMessageIds();
  const { shareMode } = useChatActions();
  const list = useRef<HTMLDivElement>(null);
  const getKey = useCallback((index: number) => ids[index] ?? index, [ids]);
  const { virtualizer, offset, items, total, focusTracking } = useWindowedRows({
    count: ids.length,
    scroller: viewport,
    start: list,
    estimate: MESSAGE_ESTIMATE_PX,
    overscan: shareMode ? ids.length : OVERSCAN,
    getKey,
    anchorTo: "end",
  });
  return (
    <div ref={list} className="relative" style={{ height: total }} {...focusTracking}>
      {items.map((item) => (
        <div
          key={item.key}
          ref={virtualizer.measureElement}
          {...{ [ROW_INDEX]: item.index }}
          className="absolute left-0 top-0 w-full"
          style={{ transform: `translateY(${item.start - offset}px)` }}
        >
          <ThreadPrimitive.Unstable_MessageById messageId={ids[item.index]!} components={MESSAGE_COMPONENTS} />
        </div>
      ))}
    </div>
  );
}

const converted = new WeakMap<ChatMessage, ThreadMessageLike>();

function convertMessage(message: ChatMessage): ThreadMessageLike {
  let like = converted.get(message);
  if (!like) {
    const shown = displayMessage(message);
    like = {
      id: shown.id,
      role: shown.role,
      createdAt: shown.createdAt,
      content: shown.content as ThreadMessageLike["content"],
      ...(shown.role === "assistant"
        ? { status: shown.status === "running" ? { type: "running" as const } : { type: "complete" as const, reason: "stop" as const } }
        : {}),
      ...(shown.usage ? { metadata: { custom: { usage: shown.usage } } } : {}),
    };
    converted.set(message, like);
  }
  return like;
}

/** What the indicator says while an answer streams: nothing yet, or thinking; null when it is not shown. */
function indicatorFor(messages: readonly ChatMessage[], running: boolean): "processing" | "thinking" | null {
  if (!running) return null;
  const last = messages[messages.length - 1];
  if (!last || !isAssistant(last) || !last.streaming) return null;
  if (last.turns.length === 0) return "processing";
  const steps = last.turns.flatMap((turn) => turn.steps);
  return steps.at(-1)?.state === "thinking" ? "thinking" : null;
}

interface MessagesViewportProps {
  rows: number;
  header: ReactNode;
  indicator: "processing" | "thinking" | null;
  running: boolean;
}

/** The scrolled messages, which follow their end while the user is there. */
function MessagesViewport({ rows, header, indicator, running }: MessagesViewportProps) {
  const viewport = useRef<HTMLDivElement>(null);
  const content = useRef<HTMLDivElement>(null);
  const toEnd = useFollowBottom(viewport, content, running);
  // The rows come once their scroller is in the page: rows that find it only on a later render
  // scroll it back to their own start, away from the end the transcript follows.
  const [scrollerReady, setScrollerReady] = useState(false);
  useLayoutEffect(() => setScrollerReady(true), []);
  return (
    <ThreadPrimitive.Root className="relative flex min-h-0 flex-1 flex-col">
      <div ref={viewport} className="min-h-0 flex-1 overflow-y-auto" data-transcript="">
        <div ref={content} className="mx-auto w-full max-w-[var(--chat-reading-width)] px-4 pb-6 pt-4" data-message-rows={rows}>
          {header}
          {scrollerReady && <MessageRows viewport={viewport} />}
          {indicator && <ThinkingIndicator processing={indicator === "processing"} />}
        </div>
      </div>
      <ScrollToBottom viewport={viewport} running={running} onClick={() => toEnd("smooth")} />
    </ThreadPrimitive.Root>
  );
}

export interface TranscriptProps {
  messages: ChatMessage[];
  /** Above the messages: the button for older ones. */
  header?: ReactNode;
  /**
   * Shown while there are no messages. The transcript library stays set up meanwhile,
   * so that the first message sent does not wait for it.
   */
  empty?: ReactNode;
}

export function Transcript({ messages, header, empty }: TranscriptProps) {
  const { isRunning, isDisabled, onSend, onCancel } = useChatActions();

  const onNew = useCallback(
    async (message: AppendMessage) => {
      const text = message.content.flatMap((part) => (part.type === "text" ? [part.text] : [])).join("\n\n");
      if (text.trim() !== "") await onSend(text, []);
    },
    [onSend],
  );
  const runtime = useExternalStoreRuntime<ChatMessage>({
    messages,
    isRunning,
    isDisabled,
    onNew,
    onCancel: async () => onCancel(),
    convertMessage,
  });
  const indicator = indicatorFor(messages, isRunning);

  return (
    <AssistantRuntimeProvider runtime={runtime}>
      {messages.length === 0 ? (
        empty
      ) : (
        <MessagesViewport rows={messages.length} header={header} indicator={indicator} running={isRunning} />
      )}
    </AssistantRuntimeProvider>
  );
}
