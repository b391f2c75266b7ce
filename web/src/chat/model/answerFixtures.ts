// Helpers for the model's tests: a placeholder answer and a compact view of it.

import type { ChatEvent } from "./events";
import type { AssistantMessage, Step, Turn } from "./types";

export function placeholder(id = "m1"): AssistantMessage {
  return { id, role: "assistant", createdAt: 1_000, turns: [], streaming: true, meta: null };
}

export const ev = (type: string, fields: Record<string, unknown> = {}): ChatEvent => ({ type, ...fields });

export function stepView(step: Step) {
  return {
    kind: step.kind,
    name: step.name,
    state: step.state,
    ...(step.leadingText !== null ? { lead: step.leadingText } : {}),
    ...(step.output !== "" ? { output: step.output } : {}),
    ...(Object.keys(step.args).length > 0 ? { args: step.args } : {}),
    ...(step.elapsedMs !== null ? { elapsedMs: step.elapsedMs } : {}),
  };
}

export function turnView(turn: Turn) {
  return {
    num: turn.turnNum,
    text: turn.text,
    steps: turn.steps.map(stepView),
    ...(turn.fileCards.length > 0 ? { cards: turn.fileCards } : {}),
    ...(turn.images.length > 0 ? { images: turn.images.map((image) => ({ ...image })) } : {}),
    ...(turn.ask ? { ask: { question: turn.ask.question, options: turn.ask.options, multi: turn.ask.multi, answered: turn.ask.answered } } : {}),
  };
}
