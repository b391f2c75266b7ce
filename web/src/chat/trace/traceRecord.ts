// The trace of a conversation as the server sends it, narrowed from parsed JSON:
// unknown or missing fields become null (numbers) or empty (texts, lists).

export interface TraceTool {
  callId: string;
  name: string;
  status: string;
  durationMs: number | null;
  error: string;
  parallel: boolean;
}

export interface TraceUsage {
  uncachedInputTokens: number | null;
  cacheReadTokens: number | null;
  outputTokens: number | null;
  cacheMeasured: boolean;
}

export interface ContextBreakdown {
  projectedTokens: number;
  contextWindow: number;
  systemTokens: number;
  toolSchemaTokens: number;
  messageTokens: number;
}

export interface TraceStep {
  step: number;
  status: string;
  durationMs: number | null;
  llmMs: number | null;
  ttftMs: number | null;
  usage: TraceUsage | null;
  context: ContextBreakdown | null;
  provider: string;
  model: string;
  decodeTokensPerSecond: number | null;
  cacheInvalidationReason: string;
  error: string;
  tools: TraceTool[];
}

export interface TraceRun {
  runId: string;
  status: string;
  durationMs: number | null;
  steps: TraceStep[];
}

export interface TraceSummary {
  turns: number;
  durationMs: number | null;
  ttftAvgMs: number | null;
  decodeTokensPerSecond: number | null;
  toolWallMs: number | null;
  steps: number | null;
  cacheReadRatio: number | null;
}

export interface Trace {
  summary: TraceSummary | null;
  windowed: boolean;
  /** Oldest first. */
  runs: TraceRun[];
}

type Fields = Record<string, unknown>;

const record = (value: unknown): Fields | null =>
  typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Fields) : null;
const num = (value: unknown): number | null => (typeof value === "number" && Number.isFinite(value) ? value : null);
const text = (value: unknown): string => (typeof value === "string" ? value : "");
const list = (value: unknown): Fields[] => (Array.isArray(value) ? value.map(record).filter((item) => item !== null) : []);

function toolOf(raw: Fields): TraceTool {
  return {
    callId: text(raw.call_id),
    name: text(raw.name),
    status: text(raw.status),
    durationMs: num(raw.duration_ms),
    error: text(raw.error),
    parallel: raw.execution_mode === "parallel",
  };
}

function usageOf(value: unknown): TraceUsage | null {
  const raw = record(value);
  if (!raw) return null;
  return {
    uncachedInputTokens: num(raw.uncached_input_tokens),
    cacheReadTokens: num(raw.cache_read_tokens),
    outputTokens: num(raw.output_tokens),
    cacheMeasured: raw.cache_measured === true,
  };
}

function contextOf(value: unknown): ContextBreakdown | null {
  const raw = record(value);
  if (!raw) return null;
  return {
    projectedTokens: num(raw.projected_tokens) ?? 0,
    contextWindow: num(raw.context_window) ?? 0,
    systemTokens: num(raw.system_tokens) ?? 0,
    toolSchemaTokens: num(raw.tool_schema_tokens) ?? 0,
    messageTokens: num(raw.message_tokens) ?? 0,
  };
}

function stepOf(raw: Fields): TraceStep {
  return {
    step: num(raw.step) ?? 0,
    status: text(raw.status),
    durationMs: num(raw.duration_ms),
    llmMs: num(raw.llm_ms),
    ttftMs: num(raw.ttft_ms),
    usage: usageOf(raw.usage),
    context: contextOf(raw.context_breakdown),
    provider: text(raw.provider),
    model: text(raw.model),
    decodeTokensPerSecond: num(raw.decode_tokens_per_second),
    cacheInvalidationReason: text(raw.cache_invalidation_reason),
    error: text(raw.error),
    tools: list(raw.tools).map(toolOf),
  };
}

function summaryOf(value: unknown): TraceSummary | null {
  const raw = record(value);
  if (!raw) return null;
  return {
    turns: num(raw.turns) ?? 0,
    durationMs: num(raw.duration_ms),
    ttftAvgMs: num(raw.ttft_avg_ms),
    decodeTokensPerSecond: num(raw.decode_tokens_per_second),
    toolWallMs: num(raw.tool_wall_ms),
    steps: num(raw.steps),
    cacheReadRatio: num(raw.cache_read_ratio),
  };
}

export function traceOf(answer: unknown): Trace {
  const raw = record(answer) ?? {};
  const summary = record(raw.summary);
  return {
    summary: summaryOf(summary),
    windowed: raw.windowed === true || summary?.windowed === true,
    runs: list(raw.runs).map((run) => ({
      runId: text(run.run_id),
      status: text(run.status),
      durationMs: num(run.duration_ms),
      steps: list(run.steps).map(stepOf),
    })),
  };
}
