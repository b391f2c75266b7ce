import type { Step, StepKind, StepState } from "./types";

export const CONTENT_PREVIEW_CHARS = 40_000;

/** The notice that ends a file content cut for display. */
export function truncationNotice(limit: number): string {
  return `[内容过长，仅展示前 ${limit.toLocaleString("zh-CN")} 字符]`;
}

export interface StepItem {
  id: string;
  kind: StepKind;
  leadingText: string | null;
  name: string;
  args: Record<string, unknown>;
  output: string;
  diff: string | null;
  state: StepState;
  elapsedMs: number | null;
  __contentPreviewTruncated?: true;
  __contentOriginalChars?: number;
}

const cache = new WeakMap<Step, StepItem>();

function buildItem(step: Step): StepItem {
  const item: StepItem = {
    id: step.id,
    kind: step.kind,
    leadingText: step.leadingText,
    name: step.kind === "tool" && step.name === "" ? "unknown" : step.name,
    args: step.args,
    output: step.output,
    diff: step.diff,
    state: step.kind === "compacting" ? "done" : step.state,
    elapsedMs: step.elapsedMs,
  };
  const content = step.args.content;
  if ((step.name === "file_write" || step.name === "file_edit") && typeof content === "string") {
    if (content.length > CONTENT_PREVIEW_CHARS) {
      item.args = {
        ...step.args,
        content: `${content.slice(0, CONTENT_PREVIEW_CHARS)}\n\n${truncationNotice(CONTENT_PREVIEW_CHARS)}`,
      };
      item.__contentPreviewTruncated = true;
      item.__contentOriginalChars = content.length;
    }
  }
  return item;
}

/** The step as the transcript shows it; the same object for the same step. */
export function stepItem(step: Step): StepItem {
  let item = cache.get(step);
  if (!item) {
    item = buildItem(step);
    cache.set(step, item);
  }
  return item;
}
