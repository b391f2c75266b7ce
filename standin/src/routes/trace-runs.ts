// The trace of a conversation, rebuilt from its stored answers and the run going
// on: one run per answer, one model step per turn (or per reply that follows tool
// calls), with timings and token counts derived from what the answer holds, so
// that the same history always gives the same trace.

import type { StoredAnswer } from "../agent/storedAnswer";

type StoredStep = StoredAnswer["meta"]["steps"][number];

const CONTEXT_WINDOW = 128_000;
const SYSTEM_TOKENS = 2_400;
const TOOL_SCHEMA_TOKENS = 3_100;
const PROVIDER = "示例服务";
const MODEL = "demo-large";

export type TraceStatus = "running" | "error" | "completed";

export interface TraceTool {
  call_id: string;
  name: string;
  status: string;
  duration_ms: number | null;
  error?: string;
  execution_mode: "parallel" | "sequential";
}

export interface TraceStep {
  step: number;
  status: string;
  duration_ms: number | null;
  llm_ms: number | null;
  ttft_ms: number | null;
  usage: { uncached_input_tokens: number; cache_read_tokens: number; output_tokens: number; cache_measured: boolean };
  context_breakdown: {
    projected_tokens: number;
    context_window: number;
    system_tokens: number;
    tool_schema_tokens: number;
    message_tokens: number;
  };
  provider: string;
  model: string;
  decode_tokens_per_second: number | null;
  cache_invalidation_reason: string;
  tools: TraceTool[];
}

export interface TraceRun {
  run_id: string;
  status: TraceStatus;
  duration_ms: number | null;
  steps: TraceStep[];
}

/** One answer as the trace sees it: its stored form, and how it ended. */
export interface AnswerOfRun {
  id: string;
  answer: StoredAnswer;
  status: TraceStatus;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The turns of an answer: a new one at each turn start, and at a reply after tool calls. */
function turnsOf(steps: readonly StoredStep[]): StoredStep[][] {
  const turns: StoredStep[][] = [];
  let current: StoredStep[] | null = null;
  for (const step of steps) {
    const previous = current?.at(-1);
    const afterTools = previous?.type === "tool" && (step.type === "text" || step.type === "reasoning");
    if (step.type === "turn_start" || !current || afterTools) {
      current = [];
      turns.push(current);
    }
    if (step.type !== "turn_start") current.push(step);
  }
  return turns.filter((turn) => turn.length > 0);
}

function toolOf(step: StoredStep, index: number, parallel: boolean, live: boolean): TraceTool {
  const failed = step.is_err === true;
  const done = text(step.result) !== "" || failed || !live;
  return {
    call_id: `call_${index + 1}`,
    name: text(step.name),
    status: failed ? "error" : done ? "completed" : "running",
    duration_ms: done ? 120 + Math.min(text(step.result).length * 3, 2_400) : null,
    execution_mode: parallel ? "parallel" : "sequential",
  };
}

function stepOf(turn: StoredStep[], index: number, runIndex: number, last: boolean, live: boolean): TraceStep {
  const toolSteps = turn.filter((step) => step.type === "tool");
  const tools = toolSteps.map((step, i) => toolOf(step, i, toolSteps.length > 1, live && last));
  const output = turn.reduce((sum, step) => sum + text(step.content).length + (step.type === "tool" ? 40 : 0), 0);
  const running = live && last;
  const llmMs = 380 + output * 6;
  const ttftMs = 240 + index * 35;
  const toolMs = tools.reduce((sum, tool) => sum + (tool.duration_ms ?? 0), 0);
  const messages = 600 + runIndex * 900 + index * 450;
  const first = runIndex === 0 && index === 0;
  const failed = tools.some((tool) => tool.status === "error");
  return {
    step: index + 1,
    status: running ? "running" : failed ? "error" : "completed",
    duration_ms: running ? null : llmMs + toolMs,
    llm_ms: running ? null : llmMs,
    ttft_ms: ttftMs,
    usage: {
      uncached_input_tokens: first ? SYSTEM_TOKENS + TOOL_SCHEMA_TOKENS + messages : 450 + index * 120,
      cache_read_tokens: first ? 0 : SYSTEM_TOKENS + TOOL_SCHEMA_TOKENS + messages - 450,
      output_tokens: output,
      cache_measured: true,
    },
    context_breakdown: {
      projected_tokens: SYSTEM_TOKENS + TOOL_SCHEMA_TOKENS + messages,
      context_window: CONTEXT_WINDOW,
      system_tokens: SYSTEM_TOKENS,
      tool_schema_tokens: TOOL_SCHEMA_TOKENS,
      message_tokens: messages,
    },
    provider: PROVIDER,
    model: MODEL,
    decode_tokens_per_second: running ? null : Math.round((output / llmMs) * 1000 * 10) / 10,
    cache_invalidation_reason: first ? "first_request" : index === 0 ? "tools_changed" : "stable_prefix",
    tools,
  };
}

export function traceRunOf({ id, answer, status }: AnswerOfRun, runIndex: number): TraceRun {
  const live = status === "running";
  const turns = turnsOf(answer.meta.steps);
  // A run that has only just started is already waiting on its first model step.
  if (live && turns.length === 0) turns.push([]);
  const steps = turns.map((turn, index) => stepOf(turn, index, runIndex, index === turns.length - 1, live));
  const last = steps.at(-1);
  if (status === "error" && last) last.status = "error";
  const stepsMs = steps.reduce((sum, step) => sum + (step.duration_ms ?? 0), 0);
  return { run_id: `run-${id}`, status, duration_ms: live ? null : stepsMs, steps };
}

const sum = (values: number[]) => values.reduce((total, value) => total + value, 0);

export function traceOf(answers: readonly AnswerOfRun[]) {
  const runs = answers.map(traceRunOf);
  const steps = runs.flatMap((run) => run.steps);
  const done = steps.filter((step) => step.llm_ms !== null);
  const cacheRead = sum(steps.map((step) => step.usage.cache_read_tokens));
  const input = cacheRead + sum(steps.map((step) => step.usage.uncached_input_tokens));
  const llmMs = sum(done.map((step) => step.llm_ms ?? 0));
  const summary = {
    turns: runs.length,
    duration_ms: runs.length > 0 ? sum(runs.map((run) => run.duration_ms ?? 0)) : null,
    ttft_avg_ms: steps.length > 0 ? Math.round(sum(steps.map((step) => step.ttft_ms ?? 0)) / steps.length) : null,
    decode_tokens_per_second: llmMs > 0 ? Math.round((sum(done.map((step) => step.usage.output_tokens)) / llmMs) * 10_000) / 10 : null,
    tool_wall_ms: sum(steps.flatMap((step) => step.tools.map((tool) => tool.duration_ms ?? 0))),
    steps: steps.length,
    cache_read_ratio: input > 0 ? cacheRead / input : null,
    windowed: false,
  };
  // Whether the numbers cover a window is sent in both places the page may read it.
  return { summary, windowed: false, runs };
}
