// Collects stream events and applies them once per animation frame, one batch per
// message. An attach stream replays the run so far first: its events are held back
// until "replay_caught_up", so the rebuilt answer appears at once.

import type { ChatEvent } from "./events";
import { mergeNeighbours } from "./mergeEvents";

export interface QueuedEvent {
  messageId: string;
  event: ChatEvent;
}

export interface DispatcherHooks {
  /** Applies one message's merged events, in order. */
  apply(messageId: string, events: ChatEvent[]): void;
  /** Runs after a batch was applied, with every event of it in arrival order. */
  afterApply(batch: QueuedEvent[]): void;
  /** An "error" event, at once. */
  onError(messageId: string): void;
  /** Schedules a flush; the default is the next animation frame. */
  schedule?: (flush: () => void) => void;
}

export interface EventDispatcher {
  dispatch(messageId: string, event: ChatEvent): void;
  /** Holds the message's events back until its replay has caught up. */
  holdBack(messageId: string): void;
  /** Applies everything queued now. */
  flush(): void;
}

export const REPLAY_CAUGHT_UP = "replay_caught_up";

const nextFrame = (flush: () => void) => {
  requestAnimationFrame(flush);
};

export function createEventDispatcher(hooks: DispatcherHooks): EventDispatcher {
  const schedule = hooks.schedule ?? nextFrame;
  const held = new Set<string>();
  let queue: QueuedEvent[] = [];
  let scheduled = false;

  function flush(): void {
    scheduled = false;
    if (queue.length === 0) return;
    const batch = queue;
    queue = [];
    const byMessage = new Map<string, ChatEvent[]>();
    for (const { messageId, event } of batch) {
      const events = byMessage.get(messageId);
      if (events) events.push(event);
      else byMessage.set(messageId, [event]);
    }
    for (const [messageId, events] of byMessage) hooks.apply(messageId, mergeNeighbours(events));
    hooks.afterApply(batch);
  }

  return {
    dispatch(messageId, event) {
      if (event.type === REPLAY_CAUGHT_UP) {
        held.delete(messageId);
        flush();
        return;
      }
      if (event.type === "error") hooks.onError(messageId);
      queue.push({ messageId, event });
      if (held.has(messageId) || scheduled) return;
      scheduled = true;
      schedule(flush);
    },
    holdBack(messageId) {
      held.add(messageId);
    },
    flush,
  };
}
