// Following an answer stream: the events go into the answer being filled, a run
// ends once, a 409 (the server still runs the conversation) stops that run and
// sends once more, and a re-attach follows a run started before the page looked.

import { hasStatus } from "../../api";
import { applyEvents } from "../model/applyEvents";
import { asChatEvent } from "../model/events";
import { createEventDispatcher, type QueuedEvent } from "../model/eventDispatcher";
import { finishAnswer, isEmptyAnswer } from "../model/finishAnswer";
import { makeLocalId } from "../model/localId";
import { sideEffectOf } from "../model/sideEffects";
import { newStep, newTurn } from "../model/turns";
import { isAssistant, type AssistantMessage } from "../model/types";
import type { ChatSendRequest, EventSink, SessionRuntime } from "./sessionRuntime";
import { SingleFlight } from "./singleFlight";

export const REFRESH_AGAIN_MS = 3_000;

const isAbort = (error: unknown) => error instanceof DOMException && error.name === "AbortError";
const failureText = (error: unknown) => (error instanceof Error ? error.message : String(error));

export interface StreamFollower {
  /** Sends a message and follows its answer into the message `messageId`. */
  followSend(thread: string, messageId: string, request: ChatSendRequest): Promise<void>;
  /** Follows the run of a conversation already under way, at most once at a time. */
  attach(thread: string, startedAtMs: number): Promise<void>;
  /** Ends the followed run of the message; a second end of the same run does nothing. */
  finishRun(thread: string, messageId: string, dropIfEmpty: boolean): void;
  /** Forgets a running re-attach of a conversation that is no longer open. */
  forgetAttach(thread: string): void;
}

/** A new, empty answer that is being written. */
export function answerPlaceholder(createdAt = Date.now()): AssistantMessage {
  return { id: makeLocalId("m"), role: "assistant", createdAt, turns: [], streaming: true, meta: null };
}

/** `onRunDone` is told when a followed run ended without an error in the open conversation. */
export function createStreamFollower(runtime: SessionRuntime, onRunDone: (thread: string) => void): StreamFollower {
  const { store, deps } = runtime;
  const attachFlights = new SingleFlight<void>();
  const finished = new Set<string>();

  const dispatcher = createEventDispatcher({
    apply: (messageId, events) => updateMessage(messageId, (message) => applyEvents(message, events)),
    afterApply: runSideEffects,
    onError: () => {
      runtime.errorFlag = true;
    },
    schedule: deps.scheduleFrame,
  });

  function updateMessage(id: string, change: (message: AssistantMessage) => AssistantMessage | null): void {
    store.setState((state) => {
      const index = state.messages.findIndex((message) => message.id === id);
      const message = state.messages[index];
      if (!message || !isAssistant(message)) return {};
      const next = change(message);
      if (next === message) return {};
      const messages = state.messages.slice();
      if (next === null) messages.splice(index, 1);
      else messages[index] = next;
      return { messages };
    });
  }

  /** Calls `use` with the open conversation, the one whose goal the store follows. */
  function goalThread(use: (thread: string) => void): void {
    const thread = store.getState().threadId;
    if (thread !== null) use(thread);
  }

  function runSideEffects(batch: QueuedEvent[]): void {
    for (const { event } of batch) {
      const effect = sideEffectOf(event);
      if (!effect) continue;
      switch (effect.kind) {
        case "todos":
          store.setState({ todos: effect.todos, todosThisRun: effect.todos.length > 0 });
          break;
        case "asking":
          store.setState({ asking: effect.asking });
          break;
        case "todo-error":
          store.setState({ todoError: true });
          break;
        case "store-goal":
          goalThread((thread) => deps.goals.store(thread, effect.goal));
          if (effect.openGoalTab) deps.openGoalTab();
          break;
        case "refetch-goal":
          goalThread(deps.goals.fetch);
          break;
        case "end-goal-clock":
          deps.goals.endRun();
          break;
      }
    }
  }

  function dispatch(messageId: string): EventSink {
    return (value) => {
      const event = asChatEvent(value);
      if (event) dispatcher.dispatch(messageId, event);
    };
  }

  function beginStream(thread: string, messageId: string): AbortController {
    runtime.controller?.abort();
    const controller = new AbortController();
    runtime.controller = controller;
    runtime.streamThread = thread;
    runtime.streamMessage = messageId;
    store.setState({ running: true, todoError: false, todosThisRun: false });
    return controller;
  }

  function finishRun(thread: string, messageId: string, dropIfEmpty: boolean): void {
    dispatcher.flush();
    const followed = runtime.streamThread === thread && runtime.streamMessage === messageId;
    // A stop finishes the run at once; the aborted request ends it a second time.
    if (!followed && finished.has(messageId)) return;
    finished.add(messageId);
    if (followed) {
      runtime.streamThread = null;
      runtime.streamMessage = null;
      runtime.controller = null;
      store.setState({ running: false, asking: false });
    }
    updateMessage(messageId, (message) => (dropIfEmpty && isEmptyAnswer(message) ? null : finishAnswer(message)));
    deps.refreshThreads();
    setTimeout(deps.refreshThreads, REFRESH_AGAIN_MS);
    if (followed && !runtime.errorFlag && store.getState().threadId === thread) onRunDone(thread);
  }

  function appendErrorStep(messageId: string, text: string): void {
    updateMessage(messageId, (message) => {
      const turns = message.turns.length > 0 ? message.turns : [newTurn(1)];
      const last = turns[turns.length - 1]!;
      const step = newStep({ kind: "tool", name: "error", output: text, state: "error" });
      return { ...message, turns: [...turns.slice(0, -1), { ...last, steps: [...last.steps, step] }] };
    });
  }

  async function followSend(thread: string, messageId: string, request: ChatSendRequest): Promise<void> {
    const { signal } = beginStream(thread, messageId);
    runtime.errorFlag = false;
    const onEvent = dispatch(messageId);
    try {
      try {
        await deps.streamChat(request, onEvent, signal);
      } catch (error) {
        if (signal.aborted || !hasStatus(error, 409)) throw error;
        // The server still runs this conversation: stop that run and send once more.
        await deps.cancel(thread).catch(() => undefined);
        if (signal.aborted) return;
        await deps.streamChat(request, onEvent, signal);
      }
    } catch (error) {
      if (!signal.aborted && !isAbort(error)) {
        runtime.errorFlag = true;
        store.setState({ todoError: true });
        dispatcher.flush();
        appendErrorStep(messageId, failureText(error));
      }
    } finally {
      finishRun(thread, messageId, false);
    }
  }

  function attach(thread: string, startedAtMs: number): Promise<void> {
    return attachFlights.run(thread, async () => {
      if (runtime.streamThread === thread) return;
      const message = answerPlaceholder(startedAtMs);
      store.setState((state) => ({ messages: [...state.messages, message] }));
      const { signal } = beginStream(thread, message.id);
      dispatcher.holdBack(message.id);
      try {
        await deps.streamThreadReconnect(thread, dispatch(message.id), signal);
      } catch {
        // A failed re-attach shows nothing; the placeholder goes below.
      } finally {
        finishRun(thread, message.id, true);
      }
    });
  }

  return { followSend, attach, finishRun, forgetAttach: (thread) => attachFlights.clear(thread) };
}
