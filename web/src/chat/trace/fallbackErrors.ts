// Failure reasons the trace lacks, taken from the conversation's own answers: the
// output of each answer's last failed step fills in a failed run's missing error.

import { isAssistant, type ChatMessage } from "../model/types";
import type { TraceRun } from "./traceRecord";

/** Per answer, oldest first: the output of its last failed step, or "". */
export function fallbackErrorsOf(messages: readonly ChatMessage[]): string[] {
  return messages.filter(isAssistant).map((message) => {
    const failed = message.turns.flatMap((turn) => turn.steps).filter((step) => step.state === "error");
    return failed.at(-1)?.output ?? "";
  });
}

/**
 * Matches runs and answers from the newest; a run whose steps carry no error but
 * which has a failed step gets the answer's text as its newest failed step's error.
 */
export function withFallbackErrors(runs: readonly TraceRun[], fallbackErrors: readonly string[]): TraceRun[] {
  return runs.map((run, index) => {
    const fallback = fallbackErrors[fallbackErrors.length - runs.length + index] ?? "";
    if (fallback === "" || run.steps.some((step) => step.error !== "")) return run;
    const failedIndex = run.steps.map((step) => step.status).lastIndexOf("error");
    if (failedIndex < 0) return run;
    const steps = run.steps.map((step, i) => (i === failedIndex ? { ...step, error: fallback } : step));
    return { ...run, steps };
  });
}
