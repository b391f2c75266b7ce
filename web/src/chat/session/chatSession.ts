// The open conversation of the chat view: it joins following the answer stream,
// paging the history, draining the message queue and sending. It holds no React
// state; the view subscribes to its store.

import { contextItemsOf } from "../model/contextItem";
import { createHistoryPaging } from "./historyPaging";
import { createMessageQueue } from "./messageQueue";
import type { Quote } from "./outgoing";
import { createSending } from "./sending";
import { createSessionRuntime, type ChatSessionDeps } from "./sessionRuntime";
import { VISIBLE_WINDOW_STEP } from "./sessionState";
import { createStreamFollower } from "./streamFollower";

export type { ChatSessionDeps };

export const OPEN_DELAY_MS = 100;

export type ChatSession = ReturnType<typeof createChatSession>;

export function createChatSession(deps: ChatSessionDeps) {
  const runtime = createSessionRuntime(deps);
  const { store } = runtime;
  const get = store.getState;

  const follower = createStreamFollower(runtime, (thread) => void queue.drain(thread));
  const history = createHistoryPaging(runtime, follower.attach);
  const sending = createSending(runtime, follower);
  const queue = createMessageQueue(runtime, async (thread) => (await history.loadStatus(thread)).running, sending.send);

  return {
    ...store,
    ...sending,
    queueMessage: queue.queueMessage,
    removeQueued: queue.removeQueued,
    sendQueued: queue.sendQueued,
    runStartedElsewhere: history.runStartedElsewhere,
    reloadNewest: history.reloadNewest,
    loadEarlier: history.loadEarlier,

    /** Shows a conversation (or none); called whenever the open conversation changes, and for a retry. */
    open(thread: string | null): void {
      if (runtime.creatingThread) {
        store.setState({ threadId: thread });
        return;
      }
      const previous = get().threadId;
      if (previous !== null && previous !== thread) follower.forgetAttach(previous);
      runtime.opening = null;
      if (runtime.streamThread !== null && runtime.streamThread === thread) return;
      const generation = ++runtime.openGeneration;
      runtime.controller?.abort();
      runtime.errorFlag = false;
      store.setState({
        threadId: thread,
        running: false,
        asking: false,
        askError: null,
        loadFailed: false,
        visibleWindow: previous === thread ? get().visibleWindow : VISIBLE_WINDOW_STEP,
      });
      if (previous !== thread) {
        history.loadTodos(thread);
        if (thread !== null) deps.goals.fetch(thread);
      }
      if (thread === null) {
        store.setState({ messages: [], total: 0, loading: false });
        return;
      }
      let loaded: () => void = () => undefined;
      const opening = { thread, done: new Promise<void>((done) => (loaded = done)) };
      runtime.opening = opening;
      setTimeout(() => {
        const load =
          generation === runtime.openGeneration && runtime.streamThread !== thread
            ? history.loadThread(thread, generation)
            : Promise.resolve();
        void load.finally(() => {
          if (runtime.opening === opening) runtime.opening = null;
          loaded();
        });
      }, OPEN_DELAY_MS);
    },

    setQuote(quote: Quote | null): void {
      store.setState({ quote });
    },

    async loadContextItems(): Promise<void> {
      try {
        store.setState({ contextItems: contextItemsOf(await deps.loadContextItems()) });
      } catch {
        // The composer works without them.
      }
    },

    /** Stops listening without cancelling the run on the server. */
    detach(): void {
      ++runtime.openGeneration;
      runtime.controller?.abort();
    },

    /** Whether the view follows a stream of the conversation. */
    follows(thread: string): boolean {
      return runtime.streamThread === thread;
    },
  };
}
