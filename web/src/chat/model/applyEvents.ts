// Applies the events of an answer stream to the assistant message it fills.
// Changed messages, turns and steps are new objects; unchanged ones are kept,
// so that views can compare by identity.

import { answerInResult } from "./answeredForm";
import { numberField, objectField, optionalText, textField, textList, type ChatEvent } from "./events";
import { resolveWrittenPath, writtenPath } from "./filePaths";
import { goalNoteOf } from "./goalNotes";
import { leadingTextOf } from "./leadingText";
import {
  hasContent,
  newAsk,
  newestStepIndex,
  newTurn,
  replaceStep,
  withFileCard,
  withLeadingStep,
  withStep,
} from "./turns";
import type { AssistantMessage, GeneratedImage, Step, Turn } from "./types";
import { mergeUsage } from "./usage";

export const NO_PROVIDER_TEXT = "请先在「设置 → LLM 模型」中配置 API Key";

type TurnChange = (turn: Turn, event: ChatEvent, now: number) => Turn;

const isThinking = (step: Step) => step.kind === "reasoning" && step.state === "thinking";
const isRunningTool = (step: Step) => step.kind === "tool" && step.state === "running";
const elapsedSince = (step: Step, now: number) => (step.startedAt > 0 ? now - step.startedAt : step.elapsedMs);

function finishThinking(turn: Turn, now: number): Turn {
  if (!turn.steps.some(isThinking)) return turn;
  const steps = turn.steps.map((step) =>
    isThinking(step) ? { ...step, state: "done" as const, elapsedMs: now - step.startedAt } : step,
  );
  return { ...turn, steps };
}

function toolById(turn: Turn, id: string | null): number {
  return id === null ? -1 : newestStepIndex(turn, (step) => step.kind === "tool" && step.streamId === id);
}

function changeImage(turn: Turn, id: string, change: (image: GeneratedImage) => GeneratedImage): Turn {
  const index = turn.images.findIndex((image) => image.id === id);
  const image = turn.images[index];
  if (!image) return turn;
  const images = turn.images.slice();
  images[index] = change(image);
  return { ...turn, images };
}

function answerOpenQuestion(turn: Turn, answer: string): Turn {
  return turn.ask && turn.ask.answered === null ? { ...turn, ask: { ...turn.ask, answered: answer } } : turn;
}

const toolStart: TurnChange = (turn, event, now) => {
  const open = finishThinking(turn, now);
  const id = optionalText(event, "id");
  const index = toolById(open, id);
  const args = objectField(event, "args");
  if (index === -1) {
    return withLeadingStep(open, {
      kind: "tool",
      name: textField(event, "name"),
      args,
      state: "running",
      streamId: id,
      startedAt: now,
    });
  }
  // The step the code stream opened becomes the call itself.
  const extra = leadingTextOf(open.text);
  const joined = (own: string | null) => (extra === null ? own : own ? `${own}\n\n${extra}` : extra);
  const updated = replaceStep(open, index, (step) => ({
    ...step,
    args,
    state: "running",
    startedAt: now,
    leadingText: joined(step.leadingText),
  }));
  return { ...updated, text: "" };
};

const codeStream: TurnChange = (turn, event, now) => {
  const open = finishThinking(turn, now);
  const id = optionalText(event, "id");
  const args = { code: textField(event, "code"), language: textField(event, "language"), path: textField(event, "path") };
  const index = toolById(open, id);
  if (index !== -1) return replaceStep(open, index, (step) => ({ ...step, args }));
  return withLeadingStep(open, {
    kind: "tool",
    name: textField(event, "name"),
    args,
    state: "running",
    streamId: id,
    startedAt: now,
  });
};

const toolOutput: TurnChange = (turn, event) => {
  const byId = toolById(turn, optionalText(event, "id"));
  const index = byId !== -1 ? byId : newestStepIndex(turn, isRunningTool);
  if (index === -1) return turn;
  return replaceStep(turn, index, (step) => ({ ...step, output: step.output + textField(event, "chunk") }));
};

/** The newest tool step with the event's id, else (without an id) with its name, that `eligible` admits. */
function matchingTool(turn: Turn, event: ChatEvent, eligible: (step: Step, byId: boolean) => boolean): number {
  const id = optionalText(event, "id");
  if (id !== null && id !== "") {
    return newestStepIndex(turn, (step) => step.kind === "tool" && step.streamId === id && eligible(step, true));
  }
  const name = textField(event, "name");
  return newestStepIndex(turn, (step) => step.kind === "tool" && step.name === name && eligible(step, false));
}

const toolStatus: TurnChange = (turn, event, now) => {
  const index = matchingTool(turn, event, (step) => step.state === "running");
  const state = optionalText(event, "state");
  if (index === -1 || state === null) return turn;
  return replaceStep(turn, index, (step) => ({
    ...step,
    state: state as Step["state"],
    elapsedMs: elapsedSince(step, now),
  }));
};

const toolEnd: TurnChange = (turn, event, now) => {
  const index = matchingTool(
    turn,
    event,
    (step, byId) => step.state === "running" || (byId && step.state === "done"),
  );
  const step = turn.steps[index];
  if (!step) return turn;
  const failed = event.is_error === true;
  const args = { ...step.args, ...objectField(event, "args") };
  const result = textField(event, "result");
  const diff = optionalText(event, "diff");
  let next = replaceStep(turn, index, () => ({
    ...step,
    args,
    output: result,
    diff: diff ?? step.diff,
    state: failed ? "error" : "done",
    elapsedMs: elapsedSince(step, now),
  }));
  const path = writtenPath(step.name, args, failed);
  if (path !== null) next = withFileCard(next, resolveWrittenPath(path, textList(event.files) ?? []));
  if (step.name === "ask_user") {
    const answer = answerInResult(result);
    if (answer !== null) next = answerOpenQuestion(next, answer);
  }
  return next;
};

const errorStep = (output: string, name: string): TurnChange => (turn) =>
  withStep(turn, { kind: "tool", name, output, state: "error" });

const TURN_CHANGES: Record<string, TurnChange> = {
  reasoning_start: (turn, _event, now) =>
    withLeadingStep(turn, { kind: "reasoning", state: "thinking", startedAt: now }),
  reasoning: (turn, event, now) => {
    const index = newestStepIndex(turn, isThinking);
    const content = textField(event, "content");
    if (index === -1) {
      return withLeadingStep(turn, { kind: "reasoning", state: "thinking", startedAt: now, output: content });
    }
    return replaceStep(turn, index, (step) => ({ ...step, output: step.output + content }));
  },
  reasoning_done: (turn, _event, now) => {
    const index = newestStepIndex(turn, isThinking);
    if (index === -1) return turn;
    return replaceStep(turn, index, (step) => ({ ...step, state: "done", elapsedMs: now - step.startedAt }));
  },
  text: (turn, event) => {
    const content = textField(event, "content");
    return { ...turn, text: event.replace === true ? content : turn.text + content };
  },
  tool_start: toolStart,
  code_stream: codeStream,
  tool_output: toolOutput,
  tool_status: toolStatus,
  tool_end: toolEnd,
  image_start: (turn, event) => ({
    ...turn,
    images: [...turn.images, { id: textField(event, "id"), status: "pending" }],
  }),
  image_partial: (turn, event) =>
    changeImage(turn, textField(event, "id"), (image) => ({ ...image, status: "partial", b64: textField(event, "b64") })),
  image_done: (turn, event) =>
    changeImage(turn, textField(event, "id"), ({ b64: _preview, ...image }) => ({
      ...image,
      status: "done",
      path: textField(event, "path"),
      alt: textField(event, "alt"),
    })),
  image_error: (turn, event) =>
    changeImage(turn, textField(event, "id"), (image) => ({ ...image, status: "error", error: textField(event, "error") })),
  ask_user: (turn, event) => ({
    ...turn,
    ask: newAsk(textField(event, "question"), textList(event.options), event.multi === true, null),
  }),
  error: (turn, event) => errorStep(textField(event, "msg"), "error")(turn, event, 0),
  no_provider: errorStep(NO_PROVIDER_TEXT, "no_provider"),
  compacting: (turn, event) =>
    withLeadingStep(turn, { kind: "compacting", state: "done", output: textField(event, "summary") }),
  warning: (turn, event) => ({ ...turn, text: `${turn.text}\n\n> ⚠️ ${textField(event, "msg")}\n\n` }),
};

function withLastTurn(message: AssistantMessage, change: (turn: Turn) => Turn): AssistantMessage {
  const turns = message.turns.length > 0 ? message.turns : [newTurn(1)];
  const last = turns[turns.length - 1] as Turn;
  const next = change(last);
  if (next === last) return message;
  return { ...message, turns: [...turns.slice(0, -1), next] };
}

function turnStart(message: AssistantMessage, event: ChatEvent, now: number): AssistantMessage {
  const num = numberField(event, "num") ?? message.turns.length + 1;
  const last = message.turns.at(-1);
  if (!last) return { ...message, turns: [newTurn(num)] };
  if (hasContent(last)) {
    return { ...message, turns: [...message.turns.slice(0, -1), finishThinking(last, now), newTurn(num)] };
  }
  return last.turnNum === num ? message : withLastTurn(message, (turn) => ({ ...turn, turnNum: num }));
}

function answerNewestQuestion(message: AssistantMessage, answer: string): AssistantMessage {
  for (let i = message.turns.length - 1; i >= 0; i--) {
    const turn = message.turns[i] as Turn;
    if (turn.ask && turn.ask.answered === null) {
      const turns = message.turns.slice();
      turns[i] = answerOpenQuestion(turn, answer);
      return { ...message, turns };
    }
  }
  return message;
}

function streamEnd(message: AssistantMessage, event: ChatEvent): AssistantMessage {
  const duration = numberField(event, "duration_ms");
  return {
    ...message,
    turns: message.turns.map((turn) => (turn.textDone ? turn : { ...turn, textDone: true })),
    streaming: false,
    meta: duration === null ? message.meta : { ...message.meta, duration_ms: duration },
  };
}

function applyEvent(message: AssistantMessage, event: ChatEvent, now: number): AssistantMessage {
  switch (event.type) {
    case "turn_start":
      return turnStart(message, event, now);
    case "ask_user_answered":
      return answerNewestQuestion(message, textField(event, "answer"));
    case "context_usage":
      return { ...message, meta: { ...message.meta, usage: mergeUsage(message.meta?.usage, event) } };
    case "stream_end":
      return streamEnd(message, event);
  }
  const change = TURN_CHANGES[event.type];
  if (change) return withLastTurn(message, (turn) => change(turn, event, now));
  const note = goalNoteOf(event);
  if (note) {
    return withLastTurn(message, (turn) =>
      withStep(turn, { kind: "goal", name: note.phase, output: note.output, state: note.state }),
    );
  }
  return message;
}

/** The message after the events, in order; the same object when none changed it. */
export function applyEvents(message: AssistantMessage, events: readonly ChatEvent[], now = Date.now()): AssistantMessage {
  return events.reduce((current, event) => applyEvent(current, event, now), message);
}
