import type { ServerResponse } from "node:http";

export interface LoggedRequest {
  method: string;
  path: string;
  status: number;
  ms: number;
}

const KEPT = 200;

/** One line per answered request on standard output; the latest ones also kept for tests. */
export class RequestLog {
  private readonly recent: LoggedRequest[] = [];

  /** Logs the request when its answer is done or its connection closed. */
  track(method: string, path: string, res: ServerResponse, keep: boolean): void {
    const started = performance.now();
    res.once("close", () => {
      const entry = { method, path, status: res.statusCode, ms: Math.round(performance.now() - started) };
      process.stdout.write(`${entry.method} ${entry.path} ${entry.status} ${entry.ms}ms\n`);
      if (!keep) return;
      this.recent.push(entry);
      if (this.recent.length > KEPT) this.recent.shift();
    });
  }

  entries(): readonly LoggedRequest[] {
    return this.recent;
  }

  clear(): void {
    this.recent.length = 0;
  }
}
