// The runs of every conversation: at most one at a time per conversation; the
// last one is kept after it ended, so that a late re-attach still gets its events.

import { ChatHistory } from "./history";
import { AgentRun } from "./run";
import { scenarioFor } from "./scenarios";
import { storedAnswerOf } from "./storedAnswer";
import { writtenFilesListener, type WriteFile } from "./writtenFiles";

export class ChatRuns {
  readonly history = new ChatHistory();
  private readonly runs = new Map<string, AgentRun>();

  constructor(
    private readonly paceFactor: number,
    private readonly writeFile: WriteFile,
  ) {}

  run(threadId: string): AgentRun | undefined {
    return this.runs.get(threadId);
  }

  isRunning(threadId: string): boolean {
    return this.runs.get(threadId)?.running ?? false;
  }

  /** Ids of the conversations with a run going on, in the order the runs started. */
  activeIds(): string[] {
    return [...this.runs].filter(([, run]) => run.running).map(([id]) => id);
  }

  /** Stores the user's message and starts the answer; null while the conversation is busy. */
  start(threadId: string, message: string, attachments: unknown[]): AgentRun | null {
    if (this.isRunning(threadId)) return null;
    this.history.add(threadId, {
      role: "user",
      content: message,
      meta: attachments.length > 0 ? { attachments } : {},
    });
    const run = new AgentRun(message, scenarioFor(message), this.paceFactor);
    run.attach(writtenFilesListener(this.writeFile));
    this.runs.set(threadId, run);
    void run.finished.then(() => {
      // A reset in between dropped the run together with the history.
      if (this.runs.get(threadId) !== run) return;
      const answer = storedAnswerOf(run.events);
      this.history.add(threadId, { role: "assistant", content: answer.content, meta: answer.meta });
    });
    return run;
  }

  async cancelAll(): Promise<void> {
    await Promise.all([...this.runs.values()].map((run) => run.cancel()));
  }

  clear(): void {
    void this.cancelAll();
    this.runs.clear();
    this.history.clear();
  }
}
