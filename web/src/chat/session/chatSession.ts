// The open conversation of the chat view: history paging, sending with the answer
// stream, re-attaching to a run, stopping, questions and the message queue. It
// holds no React state; the view subscribes to its store.

import { createStore, type Store } from "../../stores/createStore";
import { applyEvents } from "../model/applyEvents";
import { asChatEvent } from "../model/events";
import { createEventDispatcher, type QueuedEvent } from "../model/eventDispatcher";
import { finishAnswer, isEmptyAnswer } from "../model/finishAnswer";
import { convertRows, type StoredRow } from "../model/history";
import { makeLocalId } from "../model/localId";
import { sideEffectOf } from "../model/sideEffects";
import { newStep, newTurn } from "../model/turns";
import { isAssistant, type AssistantMessage, type ChatMessage, type UserMessage } from "../model/types";
import { asContextItems, contextPathsOf, titleFor, withQuote, type Quote } from "./outgoing";
import { HISTORY_PAGE, initialSessionState, VISIBLE_WINDOW_STEP, type ChatSessionState, type QueuedItem } from "./sessionState";
import { SingleFlight } from "./singleFlight";

export const OPEN_DELAY_MS = 100;
export const REFRESH_AGAIN_MS = 3_000;
export const QUEUE_POLLS = 6;
export const QUEUE_POLL_MS = 500;
export const REPLY_FAILED_TEXT = "回复发送失败，请重试";

type EventSink = (event: unknown) => void;

export interface ChatSessionDeps {
  getMessagesPage(thread: string, limit: number, offset: number): Promise<unknown>;
  getThreadStatus(thread: string): Promise<unknown>;
  streamChat(request: { thread_id: string; message: string; context_items: string[]; attachments: unknown[] }, onEvent: EventSink, signal: AbortSignal): Promise<void>;
  streamThreadReconnect(thread: string, onEvent: EventSink, signal: AbortSignal): Promise<void>;
  cancel(thread: string): Promise<void>;
  reply(thread: string, answer: string): Promise<unknown>;
  getMemory(thread: string): Promise<unknown>;
  loadContextItems(): Promise<unknown>;
  /** Creates a conversation and opens it; its id, or null on failure. */
  newThread(title: string, workDir: string): Promise<string | null>;
  refreshThreads(): void;
  /** The composer's working folder for a conversation not made yet. */
  draftWorkDir(): string;
  openGoalTab(): void;
  scheduleFrame?: (flush: () => void) => void;
}

interface Page {
  items: StoredRow[];
  total: number;
}

interface Status {
  running: boolean;
  startedAtMs: number;
}

function asPage(value: unknown): Page {
  const record = (typeof value === "object" && value !== null ? value : {}) as Record<string, unknown>;
  const items = Array.isArray(record.items) ? (record.items as StoredRow[]) : [];
  return { items, total: typeof record.total === "number" ? record.total : items.length };
}

function asStatus(value: unknown): Status {
  const record = (typeof value === "object" && value !== null ? value : {}) as Record<string, unknown>;
  return { running: record.running === true, startedAtMs: typeof record.started_at_ms === "number" ? record.started_at_ms : Date.now() };
}

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));
const isAbort = (error: unknown) => error instanceof DOMException && error.name === "AbortError";
const failureText = (error: unknown) => (error instanceof Error ? error.message : String(error));

export interface SendOptions {
  thread?: string | null;
  quote?: Quote | null;
}

export type ChatSession = ReturnType<typeof createChatSession>;

export function createChatSession(deps: ChatSessionDeps) {
  const store: Store<ChatSessionState> = createStore(initialSessionState);
  const get = store.getState;
  const attachFlights = new SingleFlight<void>();
  const pageFlights = new SingleFlight<Page>();
  const statusFlights = new SingleFlight<Status>();

  // The stream being followed: its thread, the message it fills, its abort handle.
  let streamThread: string | null = null;
  let streamMessage: string | null = null;
  let controller: AbortController | null = null;
  // Set by an error event, a failed send or a stop: queued messages then wait.
  let errorFlag = false;
  // A conversation is being made for the first message; the view waits for it.
  let creatingThread = false;
  // Bumped whenever the open conversation changes; stale answers compare it.
  let openGeneration = 0;
  let answering = false;
  const finished = new Set<string>();

  const dispatcher = createEventDispatcher({
    apply: (messageId, events) => updateMessage(messageId, (message) => applyEvents(message, events)),
    afterApply: runSideEffects,
    onError: () => {
      errorFlag = true;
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
          if (effect.openGoalTab) deps.openGoalTab();
          break;
        default:
          // The goal record and its run clock belong to the goal view.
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

  function placeholder(createdAt = Date.now()): AssistantMessage {
    return { id: makeLocalId("m"), role: "assistant", createdAt, turns: [], streaming: true, meta: null };
  }

  function beginStream(thread: string, messageId: string): AbortController {
    controller?.abort();
    controller = new AbortController();
    streamThread = thread;
    streamMessage = messageId;
    store.setState({ running: true, todoError: false, todosThisRun: false });
    return controller;
  }

  function finishRun(thread: string, messageId: string, dropIfEmpty: boolean): void {
    dispatcher.flush();
    const followed = streamThread === thread && streamMessage === messageId;
    // A stop finishes the run at once; the aborted request ends it a second time.
    if (!followed && finished.has(messageId)) return;
    finished.add(messageId);
    if (followed) {
      streamThread = null;
      streamMessage = null;
      controller = null;
      store.setState({ running: false, asking: false });
    }
    updateMessage(messageId, (message) => (dropIfEmpty && isEmptyAnswer(message) ? null : finishAnswer(message)));
    deps.refreshThreads();
    setTimeout(deps.refreshThreads, REFRESH_AGAIN_MS);
    if (followed && !errorFlag && get().threadId === thread) void drainQueue(thread);
  }

  function appendErrorStep(messageId: string, text: string): void {
    updateMessage(messageId, (message) => {
      const turns = message.turns.length > 0 ? message.turns : [newTurn(1)];
      const last = turns[turns.length - 1]!;
      const step = newStep({ kind: "tool", name: "error", output: text, state: "error" });
      return { ...message, turns: [...turns.slice(0, -1), { ...last, steps: [...last.steps, step] }] };
    });
  }

  async function followSend(thread: string, messageId: string, request: Parameters<ChatSessionDeps["streamChat"]>[0]) {
    const { signal } = beginStream(thread, messageId);
    errorFlag = false;
    const onEvent = dispatch(messageId);
    try {
      try {
        await deps.streamChat(request, onEvent, signal);
      } catch (error) {
        if (signal.aborted || !failureText(error).includes("HTTP 409")) throw error;
        // The server still runs this conversation: stop that run and send once more.
        await deps.cancel(thread).catch(() => undefined);
        if (signal.aborted) return;
        await deps.streamChat(request, onEvent, signal);
      }
    } catch (error) {
      if (!signal.aborted && !isAbort(error)) {
        errorFlag = true;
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
      if (streamThread === thread) return;
      const message = placeholder(startedAtMs);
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

  function loadStatus(thread: string): Promise<Status> {
    return statusFlights.run(thread, async () => asStatus(await deps.getThreadStatus(thread)));
  }

  function loadFirstPage(thread: string): Promise<Page> {
    return pageFlights.run(thread, async () => asPage(await deps.getMessagesPage(thread, HISTORY_PAGE, 0)));
  }

  async function loadThread(thread: string, generation: number): Promise<void> {
    store.setState({ loading: true, messages: [], loadFailed: false });
    const stale = () => generation !== openGeneration;
    let shown = false;
    try {
      const showPage = (page: Page) => {
        // A stream of this conversation started meanwhile; it brings the answer itself.
        if (stale() || streamThread === thread) return;
        store.setState({ messages: convertRows(page.items), total: page.total, loading: false });
        shown = true;
      };
      const [, status] = await Promise.all([loadFirstPage(thread).then(showPage), loadStatus(thread)]);
      if (stale()) return;
      if (status.running) await attach(thread, status.startedAtMs);
    } catch {
      if (stale() || shown) return;
      store.setState({ messages: [], loading: false, loadFailed: true });
    }
  }

  async function drainQueue(thread: string): Promise<void> {
    if (!get().queue.some((item) => item.threadId === thread)) return;
    const generation = openGeneration;
    for (let poll = 0; poll < QUEUE_POLLS; poll++) {
      if (generation !== openGeneration || streamThread !== null || errorFlag) return;
      let running = true;
      try {
        running = (await loadStatus(thread)).running;
      } catch {
        // Another poll follows.
      }
      if (generation !== openGeneration || streamThread !== null) return;
      if (!running) {
        const item = get().queue.find((queued) => queued.threadId === thread);
        if (item) await session.sendQueued(item.id);
        return;
      }
      await sleep(QUEUE_POLL_MS);
    }
  }

  function loadTodos(thread: string | null): void {
    store.setState({ todos: [], todoError: false, todosThisRun: false });
    if (thread === null) return;
    deps
      .getMemory(thread)
      .then((memory) => {
        const todos = (memory as { todos?: unknown } | null)?.todos;
        if (get().threadId === thread && Array.isArray(todos)) store.setState({ todos: todos as ChatSessionState["todos"] });
      })
      .catch(() => undefined);
  }

  const session = {
    ...store,

    /** Shows a conversation (or none); called whenever the open conversation changes, and for a retry. */
    open(thread: string | null): void {
      if (creatingThread) {
        store.setState({ threadId: thread });
        return;
      }
      const previous = get().threadId;
      if (previous !== null && previous !== thread) attachFlights.clear(previous);
      if (streamThread !== null && streamThread === thread) return;
      const generation = ++openGeneration;
      controller?.abort();
      errorFlag = false;
      store.setState({
        threadId: thread,
        running: false,
        asking: false,
        askError: null,
        loadFailed: false,
        visibleWindow: previous === thread ? get().visibleWindow : VISIBLE_WINDOW_STEP,
      });
      if (previous !== thread) loadTodos(thread);
      if (thread === null) {
        store.setState({ messages: [], total: 0, loading: false });
        return;
      }
      setTimeout(() => {
        if (generation === openGeneration && streamThread !== thread) void loadThread(thread, generation);
      }, OPEN_DELAY_MS);
    },

    /** A run of the open conversation started elsewhere: reload its history and follow it. */
    async runStartedElsewhere(): Promise<void> {
      const thread = get().threadId;
      if (thread === null || streamThread === thread) return;
      const generation = openGeneration;
      try {
        const [page, status] = await Promise.all([loadFirstPage(thread), loadStatus(thread)]);
        if (generation !== openGeneration || streamThread === thread) return;
        store.setState({ messages: convertRows(page.items), total: page.total });
        if (status.running) await attach(thread, status.startedAtMs);
      } catch {
        // Nothing changes.
      }
    },

    /** The conversation of a messaging channel changed on the server: show its newest messages. */
    async reloadNewest(): Promise<void> {
      const thread = get().threadId;
      if (thread === null || streamThread !== null) return;
      try {
        const page = await loadFirstPage(thread);
        if (get().threadId === thread && streamThread === null) {
          store.setState({ messages: convertRows(page.items), total: page.total, visibleWindow: VISIBLE_WINDOW_STEP });
        }
      } catch {
        // The shown history stays.
      }
    },

    async send(text: string, attachments: unknown[] = [], options: SendOptions = {}): Promise<boolean> {
      if (get().running) return false;
      const savedQuote = options.quote !== undefined ? options.quote : get().quote;
      const message = withQuote(text, savedQuote);
      store.setState({ quote: null });
      const request = {
        message,
        context_items: contextPathsOf(message, get().contextItems),
        attachments,
      };
      const user: UserMessage = {
        id: makeLocalId("m"),
        role: "user",
        createdAt: Date.now(),
        content: message,
        meta: attachments.length > 0 ? { attachments } : null,
      };
      const answer = placeholder();
      let thread = options.thread ?? get().threadId;
      if (thread === null) {
        store.setState((state) => ({ running: true, messages: [...state.messages, user, answer] }));
        creatingThread = true;
        let created: string | null = null;
        try {
          created = await deps.newThread(titleFor(text, "新对话"), deps.draftWorkDir());
        } catch (error) {
          console.error("Failed to create new thread:", error);
        } finally {
          creatingThread = false;
        }
        if (created === null) {
          store.setState((state) => ({
            running: false,
            quote: savedQuote,
            messages: state.messages.filter((m) => m !== user && m !== answer),
          }));
          return false;
        }
        thread = created;
        ++openGeneration;
        store.setState({ threadId: created, total: 0, loading: false, loadFailed: false });
      } else {
        store.setState((state) => ({ messages: [...state.messages, user, answer] }));
      }
      void followSend(thread, answer.id, { thread_id: thread, ...request });
      return true;
    },

    async cancel(): Promise<void> {
      errorFlag = true;
      const thread = get().threadId;
      const followed = streamThread !== null && streamMessage !== null ? [streamThread, streamMessage] as const : null;
      controller?.abort();
      if (followed) finishRun(followed[0], followed[1], false);
      if (thread !== null) await deps.cancel(thread).catch(() => undefined);
    },

    async answerAsk(answer: string): Promise<void> {
      const thread = get().threadId;
      if (thread === null || answering) return;
      answering = true;
      store.setState({ askError: null });
      try {
        await deps.reply(thread, answer);
        store.setState((state) => ({ messages: answerNewestQuestion(state.messages, answer), asking: false }));
      } catch {
        store.setState({ askError: REPLY_FAILED_TEXT });
      } finally {
        answering = false;
      }
    },

    async regenerate(messageId: string): Promise<void> {
      if (get().running) return;
      const { messages } = get();
      const index = messages.findIndex((message) => message.id === messageId);
      const before = messages[index - 1];
      if (!before || before.role !== "user") return;
      const attachments = before.meta?.attachments;
      await session.send(before.content, Array.isArray(attachments) ? attachments : [], { quote: null });
    },

    queueMessage(text: string, attachments: unknown[] = []): boolean {
      const thread = streamThread ?? get().threadId;
      if (thread === null) return false;
      const item: QueuedItem = { id: makeLocalId("queued"), threadId: thread, text, attachments, quote: get().quote };
      store.setState((state) => ({ queue: [...state.queue, item], quote: null }));
      return true;
    },

    removeQueued(id: string): void {
      store.setState((state) => ({ queue: state.queue.filter((item) => item.id !== id) }));
    },

    async sendQueued(id: string): Promise<void> {
      const item = get().queue.find((queued) => queued.id === id);
      if (!item) return;
      session.removeQueued(id);
      const sent = await session.send(item.text, item.attachments, { thread: item.threadId, quote: item.quote });
      if (!sent) {
        errorFlag = true;
        store.setState((state) => ({ queue: [item, ...state.queue] }));
      }
    },

    setQuote(quote: Quote | null): void {
      store.setState({ quote });
    },

    async loadEarlier(): Promise<void> {
      const { threadId: thread, messages, visibleWindow, total, loadingEarlier, running } = get();
      if (thread === null || loadingEarlier || running) return;
      if (messages.length > visibleWindow) {
        store.setState({ visibleWindow: visibleWindow + VISIBLE_WINDOW_STEP });
        return;
      }
      if (total <= messages.length) return;
      store.setState({ loadingEarlier: true });
      try {
        const page = asPage(await deps.getMessagesPage(thread, HISTORY_PAGE, messages.length));
        if (get().threadId !== thread) return;
        store.setState((state) => {
          const known = new Set(state.messages.map((message) => message.id));
          const older = convertRows(page.items).filter((message) => !known.has(message.id));
          return {
            messages: [...older, ...state.messages],
            total: page.total,
            visibleWindow: state.visibleWindow + older.length,
          };
        });
      } catch {
        // The button stays for another try.
      } finally {
        store.setState({ loadingEarlier: false });
      }
    },

    async loadContextItems(): Promise<void> {
      try {
        store.setState({ contextItems: asContextItems(await deps.loadContextItems()) });
      } catch {
        // The composer works without them.
      }
    },

    /** Stops listening without cancelling the run on the server. */
    detach(): void {
      ++openGeneration;
      controller?.abort();
    },

    /** Whether the view follows a stream of the conversation. */
    follows(thread: string): boolean {
      return streamThread === thread;
    },
  };

  return session;
}

function answerNewestQuestion(messages: ChatMessage[], answer: string): ChatMessage[] {
  for (let i = messages.length - 1; i >= 0; i--) {
    const message = messages[i];
    if (!message || !isAssistant(message)) continue;
    for (let t = message.turns.length - 1; t >= 0; t--) {
      const turn = message.turns[t]!;
      if (turn.ask && turn.ask.answered === null) {
        const turns = message.turns.slice();
        turns[t] = { ...turn, ask: { ...turn.ask, answered: answer } };
        const next = messages.slice();
        next[i] = { ...message, turns };
        return next;
      }
    }
  }
  return messages;
}
