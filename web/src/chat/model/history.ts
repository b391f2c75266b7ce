// Turns the server's stored message rows into chat messages.

import { answerInResult } from "./answeredForm";
import { numberField, objectField, textField, textList } from "./events";
import { resolveWrittenPath, writtenPath } from "./filePaths";
import { newAsk, newTurn, withFileCard, withLeadingStep } from "./turns";
import { parseServerTime } from "./timestamps";
import type { AssistantMessage, AssistantMeta, ChatMessage, GeneratedImage, Turn, Usage } from "./types";

export interface StoredRow {
  id: string;
  role: string;
  content?: string;
  created_at?: string;
  meta?: unknown;
}

type Record_ = Record<string, unknown>;

const isObject = (value: unknown): value is Record_ =>
  typeof value === "object" && value !== null && !Array.isArray(value);

/** A row's meta: an object, or a JSON text of one; anything else counts as empty. */
export function parseMeta(meta: unknown): Record_ {
  if (isObject(meta)) return meta;
  if (typeof meta !== "string") return {};
  try {
    const parsed: unknown = JSON.parse(meta);
    return isObject(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

const records = (value: unknown): Record_[] => (Array.isArray(value) ? value.filter(isObject) : []);

/** A stored reasoning or tool step appended to the turn, with what it implies for the turn. */
function addStoredStep(turn: Turn, stored: Record_, kind: "reasoning" | "tool" | "compacting", cards: string[]): Turn {
  const elapsedMs = numberField(stored, "elapsed_ms");
  if (kind === "reasoning") {
    return withLeadingStep(turn, { kind, state: "done", output: textField(stored, "content"), elapsedMs });
  }
  if (kind === "compacting") {
    return withLeadingStep(turn, { kind, state: "done", output: textField(stored, "summary") });
  }
  const name = textField(stored, "name");
  const args = objectField(stored, "args");
  const result = textField(stored, "result");
  const failed = stored.is_err === true;
  const diff = stored.diff;
  let next = withLeadingStep(turn, {
    kind,
    name,
    args,
    output: result,
    diff: typeof diff === "string" ? diff : null,
    state: failed ? "error" : "done",
    elapsedMs,
  });
  if (name === "ask_user") {
    const answer = answerInResult(result);
    if (answer !== null) {
      next = { ...next, ask: newAsk(textField(args, "question"), textList(args.options), args.multi === true, answer) };
    }
  }
  const path = writtenPath(name, args, failed);
  if (path !== null) next = withFileCard(next, resolveWrittenPath(path, cards));
  return next;
}

function storedQuestion(stored: Record_) {
  const answered = stored.answered;
  return newAsk(
    textField(stored, "question"),
    textList(stored.options),
    stored.multi === true,
    typeof answered === "string" ? answered : null,
  );
}

const STEP_KINDS = new Set(["reasoning", "tool", "compacting"]);

/** The turns of the newer form: the stored steps replayed in order. */
function replaySteps(steps: Record_[], content: string, cards: string[]): Turn[] {
  const turns: Turn[] = [];
  let current = newTurn(1);
  for (const stored of steps) {
    const kind = stored.type;
    if (kind === "turn_start") {
      const num = numberField(stored, "num");
      if (current.steps.length > 0 || current.text !== "") {
        turns.push(current);
        current = newTurn(num ?? turns.length + 1);
      } else if (num !== null) {
        current = { ...current, turnNum: num };
      }
    } else if (kind === "text") {
      current = { ...current, text: current.text + textField(stored, "content") };
    } else if (kind === "ask_user") {
      current = { ...current, ask: storedQuestion(stored) };
    } else if (typeof kind === "string" && STEP_KINDS.has(kind)) {
      current = addStoredStep(current, stored, kind as "reasoning" | "tool" | "compacting", cards);
    }
  }
  const all = [...turns, current];
  const anyText = all.some((turn) => turn.text !== "" || turn.steps.some((step) => step.leadingText !== null));
  if (!anyText) current = { ...current, text: content };
  return [...turns, current];
}

/** The single turn of the older form, or of stored steps without any text. */
function singleTurn(meta: Record_, content: string, cards: string[]): Turn {
  let turn = newTurn(1);
  const steps = records(meta.steps);
  if (steps.length > 0) {
    for (const stored of steps) {
      if (stored.type === "reasoning" || stored.type === "tool") turn = addStoredStep(turn, stored, stored.type, cards);
    }
  } else {
    const reasoning = textField(meta, "reasoning");
    if (reasoning !== "") {
      turn = addStoredStep(turn, { content: reasoning, elapsed_ms: meta.reasoning_elapsed_ms }, "reasoning", cards);
    }
    for (const tool of records(meta.tools)) turn = addStoredStep(turn, tool, "tool", cards);
  }
  return { ...turn, text: content };
}

function storedImages(meta: Record_): GeneratedImage[] {
  return records(meta.generated_images).map((image, index) => ({
    id: `hist-img-${index}`,
    status: "done",
    path: textField(image, "path"),
    alt: textField(image, "alt"),
  }));
}

function assistantFromRow(row: StoredRow, createdAt: number): AssistantMessage {
  const meta = parseMeta(row.meta);
  const content = row.content ?? "";
  const cards = textList(meta.file_cards) ?? [];
  const steps = records(meta.steps);
  const replayable = steps.some((step) => step.type === "turn_start" || step.type === "text");
  let turns = replayable ? replaySteps(steps, content, cards) : [singleTurn(meta, content, cards)];
  const images = storedImages(meta);
  if (images.length > 0) {
    const last = turns[turns.length - 1] as Turn;
    turns = [...turns.slice(0, -1), { ...last, images: [...last.images, ...images] }];
  }
  turns = turns.map((turn) => ({ ...turn, textDone: true }));
  let kept: AssistantMeta | null = null;
  if (meta.usage !== undefined || meta.duration_ms !== undefined) {
    kept = {};
    if (isObject(meta.usage)) kept.usage = meta.usage as Usage;
    if (typeof meta.duration_ms === "number") kept.duration_ms = meta.duration_ms;
  }
  return { id: row.id, role: "assistant", createdAt, turns, streaming: false, meta: kept, content };
}

function messageFromRow(row: StoredRow): ChatMessage {
  const parsedTime = parseServerTime(row.created_at ?? "");
  const createdAt = Number.isNaN(parsedTime) ? 0 : parsedTime;
  if (row.role === "assistant") return assistantFromRow(row, createdAt);
  const meta = parseMeta(row.meta);
  return {
    id: row.id,
    role: row.role === "system" ? "system" : "user",
    createdAt,
    content: row.content ?? "",
    meta: Object.keys(meta).length > 0 ? meta : null,
  };
}

/** Chat messages from stored rows, in the same order. */
export function convertRows(rows: readonly StoredRow[]): ChatMessage[] {
  return rows.map(messageFromRow);
}
