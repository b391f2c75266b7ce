import { compactNumber } from "../format/compactNumber";
import type { Usage } from "../model/types";

export type RingTone = "error" | "warning" | "neutral";

export interface RingFigures {
  percent: number;
  tone: RingTone;
  label: string;
}

/** The share of the context window in use, its colour and its label. */
export function ringFigures(usage: Usage): RingFigures {
  const used = usage.used ?? 0;
  const total = usage.total ?? 0;
  const percent = total > 0 ? Math.round(Math.min(1, used / total) * 100) : 0;
  const tone: RingTone = percent > 85 ? "error" : percent >= 65 ? "warning" : "neutral";
  const label =
    total > 0
      ? `上下文占用 ${compactNumber(used)} / ${compactNumber(total)} · ${percent}%`
      : `上下文占用 ${compactNumber(used)}`;
  return { percent, tone, label };
}

export interface SpendFigures {
  uncachedInput: number | null;
  cacheHit: { hits: number; share: number } | null;
  output: number | null;
}

/** What one answer cost, as far as the counters are known; null when nothing is. */
export function spendFigures(usage: Usage): SpendFigures | null {
  const { cache_hit: hits, cache_miss: misses, input_tokens: input, output_tokens: output } = usage;
  if (hits === undefined && misses === undefined && output === undefined && input === undefined) return null;
  const uncachedInput = misses ?? (input !== undefined ? Math.max(0, input - (hits ?? 0)) : null);
  const cacheHit =
    hits !== undefined ? { hits, share: hits + (misses ?? 0) > 0 ? Math.round((hits / (hits + (misses ?? 0))) * 100) : 0 } : null;
  return { uncachedInput, cacheHit, output: output ?? null };
}
