// The list of parts the transcript renders for a message. Special parts are tool
// calls with names of the form "__name__"; the renderer picks a component by name.

import { stepItem, type StepItem } from "./displayItems";
import { resolveMarkerPath, splitInlineBlocks, type InlineBlock, type InlineKind } from "./inlineMarkers";
import { isAssistant, type AssistantMessage, type ChatMessage, type Step, type Turn, type Usage } from "./types";

export interface TextPart {
  type: "text";
  text: string;
}

export interface ImagePart {
  type: "image";
  image: string;
  filename?: string;
}

export interface ToolPart {
  type: "tool-call";
  toolCallId: string;
  toolName: string;
  args: Record<string, unknown>;
  result?: unknown;
}

export type DisplayPart = TextPart | ImagePart | ToolPart;

export interface DisplayMessage {
  id: string;
  role: ChatMessage["role"];
  createdAt: Date;
  content: DisplayPart[];
  status: "running" | "complete";
  usage: Usage | null;
}

interface LivePreview {
  kind: InlineKind;
  path: string;
  source: string;
}

const tool = (toolCallId: string, toolName: string, args: Record<string, unknown>, result?: unknown): ToolPart =>
  result === undefined ? { type: "tool-call", toolCallId, toolName, args } : { type: "tool-call", toolCallId, toolName, args, result };

const isActive = (state: string) => state === "running" || state === "thinking";

function userParts(message: ChatMessage & { content: string }): DisplayPart[] {
  const parts: DisplayPart[] = [{ type: "text", text: message.content }];
  const attachments = message.meta?.attachments;
  if (message.role === "user" && Array.isArray(attachments)) {
    for (const attachment of attachments as Record<string, unknown>[]) {
      if (attachment?.kind === "image" && typeof attachment.data_url === "string") {
        const name = typeof attachment.name === "string" ? attachment.name : undefined;
        parts.push(name === undefined ? { type: "image", image: attachment.data_url } : { type: "image", image: attachment.data_url, filename: name });
      }
    }
  }
  return parts;
}

const PREVIEW_EXTENSIONS: ReadonlyArray<readonly [InlineKind, RegExp]> = [
  ["infographic", /\.infographic$/i],
  ["visualization", /\.html?$/i],
];

/** The newest file being written of each previewable kind, while the answer streams. */
function livePreviews(steps: Step[]): LivePreview[] {
  const previews: LivePreview[] = [];
  for (const [kind, extension] of PREVIEW_EXTENSIONS) {
    for (let i = steps.length - 1; i >= 0; i--) {
      const step = steps[i] as Step;
      const path = step.args.path;
      const source = typeof step.args.content === "string" && step.args.content !== "" ? step.args.content : step.args.code;
      if (step.name === "file_write" && typeof path === "string" && extension.test(path) && typeof source === "string" && source !== "") {
        previews.push({ kind, path, source });
        break;
      }
    }
  }
  return previews;
}

function stepSpan(steps: Step[], now: number): number {
  const started = steps.filter((step) => step.startedAt > 0);
  if (started.length === 0) return steps.reduce((sum, step) => sum + (step.elapsedMs ?? 0), 0);
  const first = Math.min(...started.map((step) => step.startedAt));
  const last = Math.max(...started.map((step) => (isActive(step.state) ? now : step.startedAt + (step.elapsedMs ?? 0))));
  return last - first;
}

function processedPart(message: AssistantMessage, steps: Step[], now: number): ToolPart {
  const duration = message.meta?.duration_ms;
  const elapsedMs =
    !message.streaming && typeof duration === "number" && Number.isFinite(duration) && duration >= 0
      ? duration
      : stepSpan(steps, now);
  const starts = steps.filter((step) => step.startedAt > 0).map((step) => step.startedAt);
  const earliest = starts.length > 0 ? Math.min(...starts) : null;
  const startedAt = message.streaming ? Math.min(earliest ?? message.createdAt, message.createdAt) : earliest;
  const active = [...steps].reverse().find((step) => isActive(step.state));
  return tool(
    `proc-${message.id}`,
    "__processed__",
    {
      elapsedMs,
      startedAt,
      live: message.streaming,
      turnCount: message.turns.length,
      currentActivity: active ? stepItem(active) : null,
    },
    message.streaming ? undefined : "done",
  );
}

function blockParts(blocks: InlineBlock[], turn: Turn): DisplayPart[] {
  return blocks.map((block, index) => {
    if (block.kind === "text") return { type: "text", text: block.text };
    const kind = block.kind === "visualization" ? "vis" : "infographic";
    return tool(`inline-${kind}-${turn.id}-${index}`, `__inline_${block.kind}__`, { path: block.path });
  });
}

function assistantParts(message: AssistantMessage, now: number): DisplayPart[] {
  const verified = message.turns.flatMap((turn) => turn.fileCards);
  const blocks = message.turns.map((turn) => splitInlineBlocks(turn.text, verified));
  const inlinePaths = new Set(blocks.flat().flatMap((block) => (block.kind === "text" ? [] : [block.path])));
  const steps = message.turns.flatMap((turn) => turn.steps);
  const previews = message.streaming
    ? livePreviews(steps).filter(
        (preview) => !inlinePaths.has(resolveMarkerPath(preview.path, preview.kind, verified) ?? preview.path),
      )
    : [];

  const parts: DisplayPart[] = [];
  const hasSteps = steps.length > 0;
  if (hasSteps) parts.push(processedPart(message, steps, now));

  let lastTextTurn = -1;
  message.turns.forEach((turn, index) => {
    if (turn.text.trim() !== "") lastTextTurn = index;
  });

  message.turns.forEach((turn, index) => {
    const isLastText = index === lastTextTurn;
    if (!hasSteps && turn.turnNum > 1) parts.push(tool(`turn-badge-${turn.id}`, "__turn_badge__", { num: turn.turnNum }));
    if (turn.images.length > 0) parts.push(tool(`images-${turn.id}`, "__generated_images__", { images: turn.images }));
    const hasText = turn.text.trim() !== "";
    if (hasSteps && (turn.steps.length > 0 || turn.ask !== null || (hasText && !isLastText))) {
      const items: StepItem[] = turn.steps.map(stepItem);
      parts.push(
        tool(
          `proc-turn-${turn.id}`,
          "__processed_turn__",
          {
            blocks: isLastText ? [] : blocks[index],
            turnNum: turn.turnNum,
            showTurnLabel: message.turns.length > 1,
            items,
            ask: turn.ask,
          },
          items.some((item) => isActive(item.state)) ? undefined : "done",
        ),
      );
    }
    if (!hasSteps || isLastText) parts.push(...blockParts(blocks[index] ?? [], turn));
    if (!hasSteps && turn.ask) {
      parts.push(tool(turn.ask.id, "__ask_user__", { ask: turn.ask }, turn.ask.answered ?? undefined));
    }
  });

  for (const preview of previews) {
    parts.push(
      tool(`streaming-${preview.kind}-${message.id}`, `__streaming_${preview.kind}__`, {
        path: preview.path,
        source: preview.source,
      }),
    );
  }

  const shown = new Set([...inlinePaths, ...previews.map((preview) => preview.path)]);
  const cards = [...new Set(verified)].filter((path) => !shown.has(path));
  if (cards.length > 0) parts.push(tool(`file-cards-${message.id}`, "__file_cards__", { paths: cards }));

  return parts.length > 0 ? parts : [{ type: "text", text: "" }];
}

const cache = new WeakMap<ChatMessage, DisplayMessage>();

function build(message: ChatMessage, now: number): DisplayMessage {
  const base = { id: message.id, role: message.role, createdAt: new Date(message.createdAt) };
  if (!isAssistant(message)) return { ...base, content: userParts(message), status: "complete", usage: null };
  return {
    ...base,
    content: assistantParts(message, now),
    status: message.streaming ? "running" : "complete",
    usage: message.meta?.usage ?? null,
  };
}

/** The message as the transcript renders it; converted once per message object. */
export function displayMessage(message: ChatMessage, now = Date.now()): DisplayMessage {
  let shown = cache.get(message);
  if (!shown) {
    shown = build(message, now);
    cache.set(message, shown);
  }
  return shown;
}
