import { isRecord } from "../http/json";
import { fail, ok, type Result } from "../result";

/** A scripted answer: delay a route, or answer it with a given status and body instead. */
export interface Script {
  /** A request path ("/api/threads/t1/status") or a route pattern ("/api/threads/{id}/status"). */
  route: string;
  /** Any method when absent. */
  method?: string;
  /** Answer with this status instead of the route; absent: the route answers, after the delay. */
  status?: number;
  delayMs: number;
  /** The body of a scripted status: a text goes as plain text, anything else as JSON. */
  body?: unknown;
  /** Uses left; absent: until reset. */
  timesLeft?: number;
}

function optionalNumber(record: Record<string, unknown>, key: string, valid: (n: number) => boolean): Result<number | undefined> {
  const value = record[key];
  if (value === undefined) return ok(undefined);
  if (typeof value !== "number" || !valid(value)) return fail(`${key} is out of range: ${JSON.stringify(value)}`);
  return ok(value);
}

export function parseScript(input: unknown): Result<Script> {
  if (!isRecord(input)) return fail("a script is a JSON object");
  const { route, method, body } = input;
  if (typeof route !== "string" || !route.startsWith("/")) return fail("route must be a path beginning with /");
  if (method !== undefined && typeof method !== "string") return fail("method must be a text");
  const status = optionalNumber(input, "status", (n) => Number.isInteger(n) && n >= 200 && n <= 599);
  if (!status.ok) return status;
  const delayMs = optionalNumber(input, "delayMs", (n) => Number.isFinite(n) && n >= 0);
  if (!delayMs.ok) return delayMs;
  const times = optionalNumber(input, "times", (n) => Number.isInteger(n) && n >= 1);
  if (!times.ok) return times;
  return ok({
    route,
    method: method?.toUpperCase(),
    status: status.value,
    delayMs: delayMs.value ?? 0,
    body,
    timesLeft: times.value,
  });
}

/** Scripts in the order they were added; the first one that matches a request is used up. */
export class ScriptTable {
  private scripts: Script[] = [];

  add(script: Script): void {
    this.scripts.push(script);
  }

  take(method: string, path: string, pattern: string | null): Script | null {
    const script = this.scripts.find(
      (s) => (s.method === undefined || s.method === method) && (s.route === path || s.route === pattern),
    );
    if (!script) return null;
    if (script.timesLeft !== undefined && --script.timesLeft === 0) {
      this.scripts = this.scripts.filter((s) => s !== script);
    }
    return script;
  }

  clear(): void {
    this.scripts = [];
  }
}
