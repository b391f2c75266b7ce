// Small trace records for the trace tests.

import type { TraceStep, TraceTool } from "./traceRecord";

export function tool(name: string, fields: Partial<TraceTool> = {}): TraceTool {
  return { callId: `call-${name}`, name, status: "completed", durationMs: 100, error: "", parallel: false, ...fields };
}

export function step(tools: TraceTool[], fields: Partial<TraceStep> = {}): TraceStep {
  return {
    step: 1,
    status: "completed",
    durationMs: 1_000,
    llmMs: 800,
    ttftMs: 200,
    usage: null,
    context: null,
    provider: "",
    model: "",
    decodeTokensPerSecond: null,
    cacheInvalidationReason: "",
    error: "",
    tools,
    ...fields,
  };
}
