import { numberField } from "./events";
import type { Usage } from "./types";

function summed(previous: number | undefined, increment: number | null): number {
  return (previous ?? 0) + (increment ?? 0);
}

/**
 * The usage after a context-usage event: the context size is replaced, the token
 * counters grow by the event's increments (in pairs: input with output, cache hits
 * with misses), and counters the event does not carry stay as they were.
 */
export function mergeUsage(previous: Usage | undefined, event: Record<string, unknown>): Usage {
  const next: Usage = { ...previous };
  const used = numberField(event, "used");
  const total = numberField(event, "total");
  if (used !== null) next.used = used;
  if (total !== null) next.total = total;
  const input = numberField(event, "input_tokens");
  const output = numberField(event, "output_tokens");
  if (input !== null || output !== null) {
    next.input_tokens = summed(previous?.input_tokens, input);
    next.output_tokens = summed(previous?.output_tokens, output);
  }
  const hit = numberField(event, "cache_hit");
  const miss = numberField(event, "cache_miss");
  if (hit !== null || miss !== null) {
    next.cache_hit = summed(previous?.cache_hit, hit);
    next.cache_miss = summed(previous?.cache_miss, miss);
  }
  return next;
}
