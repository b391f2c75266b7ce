// The timeline dialog's rows: chip labels and tones, summaries, detail texts, merging the
// stored events with the live ones, and the copied text.
import { cardSummary, mergeTexts, isVisibleEvent, shortKind, text, type WorkEvent } from "./runEvents";

export type ChipTone = "success" | "error" | "muted" | "accent" | "warning" | "blue" | "neutral";

const firstLine = (value: unknown) => text(value).split("\n")[0]?.trim() ?? "";
const lastComponent = (path: string) => path.split(/[\\/]/).pop() || path;
const COMMAND_LIKE = /command|shell|bash|exec|terminal/i;
const LABEL_LIMIT = 18;
const LABEL_CUT = 16;

function itemLabel(event: WorkEvent): string {
  const label = text(event.command) ? "exec" : text(event.item_type) || text(event.title) || "tool";
  return label.length > LABEL_LIMIT ? `${label.slice(0, LABEL_CUT)}…` : label;
}

/** The chip of a timeline row. */
export function rowChip(event: WorkEvent): { label: string; tone: ChipTone } {
  switch (event.type) {
    case "work_codex_text":
      return { label: "Agent", tone: "success" };
    case "work_codex_item": {
      const label = itemLabel(event);
      return { label, tone: text(event.command) || COMMAND_LIKE.test(label) ? "blue" : "neutral" };
    }
    case "work_codex_file_change":
      return { label: event.kind === "add" ? "create" : event.kind === "delete" ? "delete" : "patch", tone: "success" };
    case "work_codex_error":
      return { label: "error", tone: "error" };
    case "work_codex_done":
      return { label: "done", tone: "success" };
    case "work_codex_status":
      return { label: "status", tone: "muted" };
    case "work_codex_revision":
      return { label: "rev", tone: "accent" };
    case "work_codex_start":
      return { label: "start", tone: "muted" };
    case "work_codex_approval":
      return { label: "approval", tone: "warning" };
    default:
      return { label: "event", tone: "muted" };
  }
}

/** The summary of a timeline row. */
export function rowSummary(event: WorkEvent): string {
  switch (event.type) {
    case "work_codex_text":
      return firstLine(event.content) || "(empty)";
    case "work_codex_item":
      return text(event.command) || firstLine(event.output) || text(event.title) || text(event.item_type) || "(empty)";
    case "work_codex_file_change": {
      const verb = event.kind === "add" ? "新建" : event.kind === "delete" ? "删除" : "修改";
      return `${verb} ${lastComponent(text(event.path))}`;
    }
    case "work_codex_error":
      return firstLine(event.msg) || "执行错误";
    case "work_codex_start":
      return text(event.backend) || "start";
    case "work_codex_approval":
      return text(event.method) || "approval";
    case "work_codex_done":
    case "work_codex_status":
    case "work_codex_revision":
      return cardSummary(event);
    default:
      return shortKind(event.type);
  }
}

/** The text a row expands to, or empty when it has none. */
export function rowDetail(event: WorkEvent): string {
  switch (event.type) {
    case "work_codex_text":
      return text(event.content);
    case "work_codex_item":
      return [text(event.command), text(event.output)].filter(Boolean).join("\n");
    case "work_codex_file_change":
      return text(event.diff);
    case "work_codex_error":
      return text(event.msg);
    case "work_codex_status":
      return text(event.status);
    default:
      return "";
  }
}

export const seqOf = (event: WorkEvent) => (typeof event.seq === "number" ? event.seq : 0);

/** Stored events merged by `seq`: a later copy replaces an earlier one, the list stays in order. */
export function mergeBySeq(list: readonly WorkEvent[], incoming: readonly WorkEvent[]): WorkEvent[] {
  const bySeq = new Map(list.map((e) => [seqOf(e), e]));
  for (const event of incoming) bySeq.set(seqOf(event), event);
  return [...bySeq.values()].sort((a, b) => seqOf(a) - seqOf(b));
}

const sameEvent = (a: WorkEvent, b: WorkEvent) => a.type === b.type && a.ts === b.ts && cardSummary(a) === cardSummary(b);

/** Live events not yet stored, numbered after the highest stored `seq`; "stream_end" is skipped. */
export function withLiveEvents(stored: readonly WorkEvent[], live: readonly WorkEvent[]): WorkEvent[] {
  let next = stored.reduce((highest, e) => Math.max(highest, seqOf(e)), 0);
  const added = live
    .filter((event) => event.type !== "stream_end" && !stored.some((s) => sameEvent(s, event)))
    .map((event) => ({ ...event, seq: ++next }));
  return [...stored, ...added];
}

/** The shown rows: texts merged, only visible kinds, newest first unless in time order. */
export function timelineRows(events: readonly WorkEvent[], newestFirst: boolean): WorkEvent[] {
  const rows = mergeTexts(events).filter(isVisibleEvent);
  return newestFirst ? rows.reverse() : rows;
}

export const copiedText = (rows: readonly WorkEvent[]) =>
  rows.map((event) => `#${seqOf(event)} [${rowChip(event).label}] ${rowSummary(event)}`).join("\n");

/** "{m}m{s}s" from 60 seconds on, else "{s}s"; empty for a negative or unknown span. */
export function durationText(seconds: number | null): string {
  if (seconds === null || !Number.isFinite(seconds) || seconds < 0) return "";
  const whole = Math.floor(seconds);
  return whole >= 60 ? `${Math.floor(whole / 60)}m${whole % 60}s` : `${whole}s`;
}
