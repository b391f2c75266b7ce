// Paging the history of the open conversation: the first page when it opens (and a
// re-attach when a run is under way), the newest page on a change elsewhere, older
// pages on request, and the task list kept in the conversation's memory.

import { convertRows, type StoredRow } from "../model/history";
import type { SessionRuntime } from "./sessionRuntime";
import { HISTORY_PAGE, VISIBLE_WINDOW_STEP, type ChatSessionState } from "./sessionState";
import { SingleFlight } from "./singleFlight";

interface Page {
  items: StoredRow[];
  total: number;
}

export interface RunStatus {
  running: boolean;
  startedAtMs: number;
}

function asPage(value: unknown): Page {
  const record = (typeof value === "object" && value !== null ? value : {}) as Record<string, unknown>;
  const items = Array.isArray(record.items) ? (record.items as StoredRow[]) : [];
  return { items, total: typeof record.total === "number" ? record.total : items.length };
}

function asStatus(value: unknown): RunStatus {
  const record = (typeof value === "object" && value !== null ? value : {}) as Record<string, unknown>;
  return { running: record.running === true, startedAtMs: typeof record.started_at_ms === "number" ? record.started_at_ms : Date.now() };
}

export interface HistoryPaging {
  /** The run status of a conversation; one request at a time per conversation. */
  loadStatus(thread: string): Promise<RunStatus>;
  /** Shows the first page of a conversation being opened; `generation` marks the opening. */
  loadThread(thread: string, generation: number): Promise<void>;
  runStartedElsewhere(): Promise<void>;
  reloadNewest(): Promise<void>;
  loadEarlier(): Promise<void>;
  loadTodos(thread: string | null): void;
}

export function createHistoryPaging(
  runtime: SessionRuntime,
  attach: (thread: string, startedAtMs: number) => Promise<void>,
): HistoryPaging {
  const { store, deps } = runtime;
  const get = store.getState;
  const pageFlights = new SingleFlight<Page>();
  const statusFlights = new SingleFlight<RunStatus>();

  function loadStatus(thread: string): Promise<RunStatus> {
    return statusFlights.run(thread, async () => asStatus(await deps.getThreadStatus(thread)));
  }

  function loadFirstPage(thread: string): Promise<Page> {
    return pageFlights.run(thread, async () => asPage(await deps.getMessagesPage(thread, HISTORY_PAGE, 0)));
  }

  /** A running conversation with an active goal shows that goal in the workbench. */
  async function showActiveGoal(thread: string): Promise<void> {
    const goal = await deps.goals.read(thread);
    if (goal?.status !== "active") return;
    deps.goals.store(thread, goal);
    deps.openGoalTab();
  }

  async function loadThread(thread: string, generation: number): Promise<void> {
    store.setState({ loading: true, messages: [], loadFailed: false });
    const stale = () => generation !== runtime.openGeneration;
    let shown = false;
    try {
      const showPage = (page: Page) => {
        // A stream of this conversation started meanwhile; it brings the answer itself.
        if (stale() || runtime.streamThread === thread) return;
        store.setState({ messages: convertRows(page.items), total: page.total, loading: false });
        shown = true;
      };
      const [, status] = await Promise.all([loadFirstPage(thread).then(showPage), loadStatus(thread)]);
      if (stale()) return;
      if (!status.running) return deps.goals.endRun();
      await showActiveGoal(thread);
      if (stale()) return;
      await attach(thread, status.startedAtMs);
    } catch {
      if (stale() || shown) return;
      store.setState({ messages: [], loading: false, loadFailed: true });
    }
  }

  /** A run of the open conversation started elsewhere: reload its history and follow it. */
  async function runStartedElsewhere(): Promise<void> {
    const thread = get().threadId;
    if (thread === null || runtime.streamThread === thread) return;
    const generation = runtime.openGeneration;
    try {
      const [page, status] = await Promise.all([loadFirstPage(thread), loadStatus(thread)]);
      if (generation !== runtime.openGeneration || runtime.streamThread === thread) return;
      store.setState({ messages: convertRows(page.items), total: page.total });
      if (status.running) await attach(thread, status.startedAtMs);
    } catch {
      // Nothing changes.
    }
  }

  /** The conversation of a messaging channel changed on the server: show its newest messages. */
  async function reloadNewest(): Promise<void> {
    const thread = get().threadId;
    if (thread === null || runtime.streamThread !== null) return;
    try {
      const page = await loadFirstPage(thread);
      if (get().threadId === thread && runtime.streamThread === null) {
        store.setState({ messages: convertRows(page.items), total: page.total, visibleWindow: VISIBLE_WINDOW_STEP });
      }
    } catch {
      // The shown history stays.
    }
  }

  async function loadEarlier(): Promise<void> {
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

  return { loadStatus, loadThread, runStartedElsewhere, reloadNewest, loadEarlier, loadTodos };
}
