// Building blocks of turns and steps shared by the event reducer and the history conversion.

import { leadingTextOf } from "./leadingText";
import { makeLocalId } from "./localId";
import type { AskRecord, Step, StepKind, StepState, Turn } from "./types";

export function newTurn(turnNum: number): Turn {
  return {
    id: makeLocalId("turn"),
    turnNum,
    steps: [],
    text: "",
    textDone: false,
    fileCards: [],
    images: [],
    ask: null,
  };
}

export interface StepFields {
  kind: StepKind;
  name?: string;
  args?: Record<string, unknown>;
  output?: string;
  diff?: string | null;
  state: StepState;
  streamId?: string | null;
  startedAt?: number;
  elapsedMs?: number | null;
  leadingText?: string | null;
}

export function newStep(fields: StepFields): Step {
  return {
    id: makeLocalId("step"),
    kind: fields.kind,
    leadingText: fields.leadingText ?? null,
    name: fields.name ?? "",
    args: fields.args ?? {},
    output: fields.output ?? "",
    diff: fields.diff ?? null,
    state: fields.state,
    streamId: fields.streamId ?? null,
    startedAt: fields.startedAt ?? 0,
    elapsedMs: fields.elapsedMs ?? null,
  };
}

/** Appends a step that takes the turn's pending text as its leading text. */
export function withLeadingStep(turn: Turn, fields: StepFields): Turn {
  const step = newStep({ ...fields, leadingText: leadingTextOf(turn.text) });
  return { ...turn, text: "", steps: [...turn.steps, step] };
}

/** Appends a step without touching the turn's text. */
export function withStep(turn: Turn, fields: StepFields): Turn {
  return { ...turn, steps: [...turn.steps, newStep(fields)] };
}

/** Index of the newest step that passes the test, or -1. */
export function newestStepIndex(turn: Turn, test: (step: Step) => boolean): number {
  for (let i = turn.steps.length - 1; i >= 0; i--) {
    const step = turn.steps[i];
    if (step && test(step)) return i;
  }
  return -1;
}

export function replaceStep(turn: Turn, index: number, change: (step: Step) => Step): Turn {
  const steps = turn.steps.slice();
  const step = steps[index];
  if (!step) return turn;
  steps[index] = change(step);
  return { ...turn, steps };
}

export function withFileCard(turn: Turn, path: string): Turn {
  return turn.fileCards.includes(path) ? turn : { ...turn, fileCards: [...turn.fileCards, path] };
}

export function hasContent(turn: Turn): boolean {
  return turn.steps.length > 0 || turn.text !== "";
}

export function newAsk(question: string, options: string[] | null, multi: boolean, answered: string | null): AskRecord {
  return { id: makeLocalId("ask"), question, options, multi, answered };
}
