// The stored row of a finished answer, rebuilt from the events it sent, in the
// form the history route gives: the steps in event order with their texts.

import type { AgentEvent } from "./events";

type Step = Record<string, unknown> & { type: string };

interface Usage {
  used?: number;
  total?: number;
  input_tokens?: number;
  output_tokens?: number;
  cache_hit?: number;
  cache_miss?: number;
}

export interface StoredAnswer {
  content: string;
  meta: {
    steps: Step[];
    file_cards: string[];
    generated_images: Array<{ path: string; alt: string }>;
    usage: Usage;
    duration_ms?: number;
  };
}

const text = (value: unknown) => (typeof value === "string" ? value : "");
const count = (value: unknown) => (typeof value === "number" ? value : 0);
const object = (value: unknown) =>
  typeof value === "object" && value !== null && !Array.isArray(value) ? (value as Record<string, unknown>) : {};

const COUNTERS = ["input_tokens", "output_tokens", "cache_hit", "cache_miss"] as const;

export function storedAnswerOf(events: readonly AgentEvent[]): StoredAnswer {
  const steps: Step[] = [];
  const tools = new Map<string, { step: Step; started: number }>();
  const cards: string[] = [];
  const images: Array<{ path: string; alt: string }> = [];
  const usage: Usage = {};
  let reasoning: Step | null = null;
  let answer = "";
  let duration: number | undefined;

  events.forEach((event, index) => {
    switch (event.type) {
      case "turn_start":
        steps.push({ type: "turn_start", num: event.num });
        break;
      case "text": {
        const last = steps[steps.length - 1];
        if (last?.type === "text") last.content = text(last.content) + text(event.content);
        else steps.push({ type: "text", content: text(event.content) });
        answer += text(event.content);
        break;
      }
      case "reasoning_start":
      case "reasoning":
        if (!reasoning) {
          reasoning = { type: "reasoning", content: "", elapsed_ms: 0 };
          steps.push(reasoning);
        }
        reasoning.content = text(reasoning.content) + text(event.content);
        break;
      case "reasoning_done":
        reasoning = null;
        break;
      case "tool_start": {
        reasoning = null;
        const step: Step = { type: "tool", name: text(event.name), args: object(event.args), result: "", is_err: false, elapsed_ms: 0 };
        steps.push(step);
        tools.set(text(event.id), { step, started: index });
        break;
      }
      case "tool_end": {
        const open = tools.get(text(event.id));
        if (!open) break;
        Object.assign(open.step, {
          args: { ...object(open.step.args), ...object(event.args) },
          result: text(event.result),
          is_err: event.is_error === true,
          elapsed_ms: (index - open.started) * 10,
        });
        if (typeof event.diff === "string") open.step.diff = event.diff;
        const files = Array.isArray(event.files) ? event.files.filter((file) => typeof file === "string") : [];
        if (event.is_error !== true) cards.push(...files);
        break;
      }
      case "ask_user":
        steps.push({ type: "ask_user", question: event.question, options: event.options ?? null, multi: event.multi === true, answered: null });
        break;
      case "ask_user_answered": {
        const question = [...steps].reverse().find((step) => step.type === "ask_user" && step.answered === null);
        if (question) question.answered = text(event.answer);
        break;
      }
      case "compacting":
        steps.push({ type: "compacting", summary: text(event.summary) });
        break;
      case "image_done":
        images.push({ path: text(event.path), alt: text(event.alt) });
        break;
      case "context_usage":
        usage.used = count(event.used);
        usage.total = count(event.total);
        for (const key of COUNTERS) if (typeof event[key] === "number") usage[key] = count(usage[key]) + count(event[key]);
        break;
      case "stream_end":
        if (typeof event.duration_ms === "number") duration = event.duration_ms;
        break;
    }
  });

  return {
    content: answer,
    meta: { steps, file_cards: cards, generated_images: images, usage, ...(duration === undefined ? {} : { duration_ms: duration }) },
  };
}
