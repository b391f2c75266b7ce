// The conversation's messages on the transcript library, driven by the chat
// view's own message list.

import {
  AssistantRuntimeProvider,
  ThreadPrimitive,
    useExternalStoreRuntime,
  type AppendMessage,
  type ThreadMessageLike,
  unstable_useThreadMessageIds as useThreadMessageIds,
} from "@assistant-ui/react";
import type { VirtualItem } from "@tanstack/react-virtual";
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
import { heldMessages } from "./heldMessages";
import { SystemMessage, UserMessage } from "./UserMessage";

const MESSAGE_COMPONENTS = { UserMessage, AssistantMessage, SystemMessage };

/** A message's height before it is drawn and measured. */
const MESSAGE_ESTIMATE_PX = 160;
/** Messages drawn beyond each edge of the view. */
const OVERSCAN = 3;

/**
 * The messages near the view, each bound to its id rather than to its place; the others stand as
 * the height they were last drawn at, and the transcript library holds only those near the view.
 * Older messages put in front leave the shown ones as they are, and the view stays on them. The
 * message holding the focus stays drawn. A message chosen for the share picture must be in the
 * page, so in share mode every message is drawn.
 */
function MessageRows({ viewport, messages }: { viewport: RefObject<HTMLDivElement>; messages: ChatMessage[] }) {
  const { shareMode, isRunning, isDisabled, onSend, onCancel } = useChatActions();
  const list = useRef<HTMLDivElement>(null);
  const getKey = useCallback((index: number) => messages[index]?.id ?? index, [messages]);
  const { virtualizer, offset, items, total, focusTracking } = useWindowedRows({
    count: messages.length,
    scroller: viewport,
    start: list,
    estimate: MESSAGE_ESTIMATE_PX,
    overscan: shareMode ? messages.length : OVERSCAN,
    getKey,
    anchorTo: "end",
  });
  // A new list only when the held messages change, not on every scroll step.
  const latest = heldMessages(messages, items);
  const kept = useRef(latest);
  if (latest.length !== kept.current.length || latest.some((message, index) => message !== kept.current[index])) kept.current = latest;
  const held = kept.current;
  const onNew = useCallback(
    async (message: AppendMessage) => {
      const text = message.content.flatMap((part) => (part.type === "text" ? [part.text] : [])).join("\n\n");
      if (text.trim() !== "") await onSend(text, []);
    },
    [onSend],
  );
  const runtime = useExternalStoreRuntime<ChatMessage>({
    messages: held,
    isRunning,
    isDisabled,
    onNew,
    onCancel: async () => onCancel(),
    convertMessage,
  });
  return (
    <AssistantRuntimeProvider runtime={runtime}>
      <div ref={list} className="relative" style={{ height: total }} {...focusTracking}>
        <DrawnRows items={items} offset={offset} ids={items.map((item) => messages[item.index]!.id)} measure={virtualizer.measureElement} />
      </div>
    </AssistantRuntimeProvider>
  );
}

interface DrawnRowsProps {
  items: readonly VirtualItem[];
  offset: number;
  /** The message of each item, by id. */
  ids: readonly string[];
  measure: (element: Element | null) => void;
}

/**
 * The drawn rows. The library takes a new list of messages only after the render that hands it
 * over, so a row whose message it does not hold yet keeps the height it stands at, unmeasured,
 * until the message is there: measured empty, it would move the rows after it.
 */
function DrawnRows({ items, offset, ids, measure }: DrawnRowsProps) {
  const held = new Set(useThreadMessageIds());
  return items.map((item, place) => {
    const id = ids[place]!;
    const ready = held.has(id);
    return (
      <div
        key={item.key}
        ref={ready ? measure : undefined}
        {...{ [ROW_INDEX]: item.index }}
        className="absolute left-0 top-0 w-full"
        style={{ transform: `translateY(${item.start - offset}px)`, ...(ready ? {} : { height: item.size }) }}
      >
        <ThreadPrimitive.Unstable_MessageById messageId={id} components={MESSAGE_COMPONENTS} />
      </div>
    );
  });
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
  messages: ChatMessage[];
  header: ReactNode;
  indicator: "processing" | "thinking" | null;
  running: boolean;
}

/** The scrolled messages, which follow their end while the user is there. */
function MessagesViewport({ messages, header, indicator, running }: MessagesViewportProps) {
  const viewport = useRef<HTMLDivElement>(null);
  const content = useRef<HTMLDivElement>(null);
  const toEnd = useFollowBottom(viewport, content, running);
  // The rows come once their scroller is in the page: rows that find it only on a later render
  // scroll it back to their own start, away from the end the transcript follows.
  const [scrollerReady, setScrollerReady] = useState(false);
  useLayoutEffect(() => setScrollerReady(true), []);
  return (
    <div className="relative flex min-h-0 flex-1 flex-col">
      <div ref={viewport} className="min-h-0 flex-1 overflow-y-auto" data-transcript="">
        <div ref={content} className="mx-auto w-full max-w-[var(--chat-reading-width)] px-4 pb-6 pt-4" data-message-rows={messages.length}>
          {header}
          {scrollerReady && <MessageRows viewport={viewport} messages={messages} />}
          {indicator && <ThinkingIndicator processing={indicator === "processing"} />}
        </div>
      </div>
      <ScrollToBottom viewport={viewport} running={running} onClick={() => toEnd("smooth")} />
    </div>
  );
}

export interface TranscriptProps {
  messages: ChatMessage[];
  /** Above the messages: the button for older ones. */
  header?: ReactNode;
  /** Shown while there are no messages. */
  empty?: ReactNode;
}

export function Transcript({ messages, header, empty }: TranscriptProps) {
  const { isRunning } = useChatActions();
  if (messages.length === 0) return <>{empty}</>;
  return <MessagesViewport messages={messages} header={header} indicator={indicatorFor(messages, isRunning)} running={isRunning} />;
}
