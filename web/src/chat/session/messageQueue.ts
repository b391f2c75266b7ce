// The messages typed while an answer runs: kept per conversation, and sent one by
// one once the run has ended, after the server no longer reports it running.

import { makeLocalId } from "../model/localId";
import type { Quote } from "./outgoing";
import type { SessionRuntime } from "./sessionRuntime";
import type { QueuedItem } from "./sessionState";

export const QUEUE_POLLS = 6;
export const QUEUE_POLL_MS = 500;

const sleep = (ms: number) => new Promise<void>((done) => setTimeout(done, ms));

export interface QueuedSend {
  thread: string;
  quote: Quote | null;
}

export interface MessageQueue {
  /** Sends the first queued message of the conversation once its run has ended on the server. */
  drain(thread: string): Promise<void>;
  queueMessage(text: string, attachments?: unknown[]): boolean;
  removeQueued(id: string): void;
  sendQueued(id: string): Promise<void>;
}

export function createMessageQueue(
  runtime: SessionRuntime,
  isRunning: (thread: string) => Promise<boolean>,
  send: (text: string, attachments: unknown[], options: QueuedSend) => Promise<boolean>,
): MessageQueue {
  const { store } = runtime;
  const get = store.getState;

  async function drain(thread: string): Promise<void> {
    if (!get().queue.some((item) => item.threadId === thread)) return;
    const generation = runtime.openGeneration;
    for (let poll = 0; poll < QUEUE_POLLS; poll++) {
      if (generation !== runtime.openGeneration || runtime.streamThread !== null || runtime.errorFlag) return;
      let running = true;
      try {
        running = await isRunning(thread);
      } catch {
        // Another poll follows.
      }
      if (generation !== runtime.openGeneration || runtime.streamThread !== null) return;
      if (!running) {
        const item = get().queue.find((queued) => queued.threadId === thread);
        if (item) await sendQueued(item.id);
        return;
      }
      await sleep(QUEUE_POLL_MS);
    }
  }

  function queueMessage(text: string, attachments: unknown[] = []): boolean {
    const thread = runtime.streamThread ?? get().threadId;
    if (thread === null) return false;
    const item: QueuedItem = { id: makeLocalId("queued"), threadId: thread, text, attachments, quote: get().quote };
    store.setState((state) => ({ queue: [...state.queue, item], quote: null }));
    return true;
  }

  function removeQueued(id: string): void {
    store.setState((state) => ({ queue: state.queue.filter((item) => item.id !== id) }));
  }

  async function sendQueued(id: string): Promise<void> {
    const item = get().queue.find((queued) => queued.id === id);
    if (!item) return;
    removeQueued(id);
    const sent = await send(item.text, item.attachments, { thread: item.threadId, quote: item.quote });
    if (!sent) {
      runtime.errorFlag = true;
      store.setState((state) => ({ queue: [item, ...state.queue] }));
    }
  }

  return { drain, queueMessage, removeQueued, sendQueued };
}
