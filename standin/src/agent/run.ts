// One run of the agent on a conversation: plays a scenario, keeps every event it
// sent so that a page can re-attach (replay, then live), waits for replies to its
// questions, and stops when cancelled. Listeners come and go; the run goes on.

import type { AgentEvent } from "./events";
import type { Scenario } from "./scenario";

export interface RunListener {
  event(event: AgentEvent): void;
  end(): void;
}

class Cancelled extends Error {}

export class AgentRun {
  readonly startedAtMs = Date.now();
  readonly events: AgentEvent[] = [];
  readonly finished: Promise<void>;
  private readonly listeners = new Set<RunListener>();
  private readonly cancelling = new AbortController();
  private replyWaiter: ((answer: string) => void) | null = null;
  private ended = false;

  constructor(message: string, scenario: Scenario, paceFactor: number) {
    const signal = this.cancelling.signal;
    const pause = (ms: number) =>
      new Promise<void>((done, stop) => {
        if (signal.aborted) return stop(new Cancelled());
        const onAbort = () => {
          clearTimeout(timer);
          stop(new Cancelled());
        };
        const timer = setTimeout(() => {
          signal.removeEventListener("abort", onAbort);
          done();
        }, ms * paceFactor);
        signal.addEventListener("abort", onAbort, { once: true });
      });
    const waitForReply = () =>
      new Promise<string>((done, stop) => {
        if (signal.aborted) return stop(new Cancelled());
        const onAbort = () => stop(new Cancelled());
        this.replyWaiter = (answer) => {
          signal.removeEventListener("abort", onAbort);
          done(answer);
        };
        signal.addEventListener("abort", onAbort, { once: true });
      });
    this.finished = this.play(scenario({ message, pause, waitForReply }));
  }

  get running(): boolean {
    return !this.ended;
  }

  get waitingForReply(): boolean {
    return this.replyWaiter !== null;
  }

  /** Sends every event so far to the listener at once, then the live ones; false when the run has ended. */
  attach(listener: RunListener): boolean {
    for (const event of this.events) listener.event(event);
    if (this.ended) return false;
    this.listeners.add(listener);
    return true;
  }

  detach(listener: RunListener): void {
    this.listeners.delete(listener);
  }

  /** Hands the answer to the open question; false when none is open. */
  reply(answer: string): boolean {
    const waiter = this.replyWaiter;
    if (!waiter) return false;
    this.replyWaiter = null;
    waiter(answer);
    return true;
  }

  /** Stops the run; resolves once it has ended. */
  cancel(): Promise<void> {
    this.cancelling.abort();
    return this.finished;
  }

  private emit(event: AgentEvent): void {
    this.events.push(event);
    for (const listener of this.listeners) listener.event(event);
  }

  private async play(events: AsyncGenerator<AgentEvent, void, undefined>): Promise<void> {
    try {
      for await (const event of events) {
        if (this.cancelling.signal.aborted) break;
        this.emit(event);
      }
    } catch (error) {
      if (!(error instanceof Cancelled)) this.emit({ type: "error", msg: `Agent failed: ${String(error)}` });
    }
    this.replyWaiter = null;
    this.emit({ type: "stream_end", duration_ms: Date.now() - this.startedAtMs });
    this.ended = true;
    for (const listener of this.listeners) listener.end();
    this.listeners.clear();
  }
}
