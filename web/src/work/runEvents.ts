// Coding-agent run events: which are shown, their one-line summaries, a run's derived status
// and its file changes.
import { isRecord } from "../api/json";

export type WorkEvent = Record<string, unknown> & { type: string };

const PREFIX = "work_codex_";
const HIDDEN = new Set(["work_codex_delta", "work_codex_item_delta", "work_codex_raw", "work_codex_run_started"]);

export const text = (value: unknown) => (typeof value === "string" ? value : "");

/** The events of a list that are objects with a type; anything else is dropped. */
export function eventsOf(value: unknown): WorkEvent[] {
  return Array.isArray(value) ? value.filter((e): e is WorkEvent => isRecord(e) && typeof e.type === "string") : [];
}

export const shortKind = (type: string) => (type.startsWith(PREFIX) ? type.slice(PREFIX.length) : type);

export function isVisibleEvent(event: WorkEvent): boolean {
  if (HIDDEN.has(event.type) || event.type === "stream_end") return false;
  return !(event.type === "work_codex_item" && event.item_type === "fileChange");
}

/** Consecutive texts become one whose content is theirs joined without a separator. */
export function mergeTexts(events: readonly WorkEvent[]): WorkEvent[] {
  const merged: WorkEvent[] = [];
  for (const event of events) {
    const last = merged.at(-1);
    if (event.type === "work_codex_text" && last?.type === "work_codex_text") {
      merged[merged.length - 1] = { ...last, content: text(last.content) + text(event.content) };
    } else {
      merged.push(event);
    }
  }
  return merged;
}

/** The shown events, texts merged. */
export const visibleEvents = (events: readonly WorkEvent[]) => mergeTexts(events.filter(isVisibleEvent));

const changeVerb = (kind: unknown) => (kind === "add" ? "新建" : kind === "delete" ? "删除" : "修改");

/** The one-line summary of an event on a run card. */
export function cardSummary(event: WorkEvent): string {
  switch (event.type) {
    case "work_codex_text":
      return text(event.content).trim() || "消息";
    case "work_codex_item": {
      const subject = text(event.command) || text(event.title) || text(event.item_type) || "工具";
      if (event.phase === "started") return `开始 · ${subject}`;
      if (event.phase === "completed") return `完成 · ${subject}`;
      return subject;
    }
    case "work_codex_file_change":
      return `${changeVerb(event.kind)} ${text(event.path) || "文件"}`;
    case "work_codex_error":
      return text(event.msg).trim() || "执行错误";
    case "work_codex_status":
      return text(event.status) || "状态更新";
    case "work_codex_done":
      return `执行结束 · ${text(event.status) || "success"}`;
    case "work_codex_revision":
      return `版本 V${String(event.revision_number ?? "")}`;
    case "work_codex_start":
      return `启动 · ${text(event.backend) || "agent"}`;
    case "work_codex_approval":
      return `审批 · ${text(event.method) || "request"}`;
    default:
      return shortKind(event.type);
  }
}

export interface RunRecord {
  id: string;
  status?: unknown;
  backend?: unknown;
  [field: string]: unknown;
}

/** A run's status from its record and events: "running" while live, else what its events say. */
export function deriveRunStatus(run: RunRecord | null, events: readonly WorkEvent[], live: boolean): string {
  if (live) return "running";
  const done = events.filter((e) => e.type === "work_codex_done").at(-1);
  if (done) {
    const status = text(done.status) || "done";
    if (status === "failed" || status === "error") return "failed";
    return status === "cancelled" ? "cancelled" : "done";
  }
  const fatal = events.some((e) => e.type === "work_codex_error" && e.retry !== true);
  if (fatal && run?.status === "running") return "failed";
  return text(run?.status) || "unknown";
}

const RUN_STATUS_LABELS: Record<string, string> = {
  done: "已完成",
  completed: "已完成",
  running: "执行中",
  failed: "失败",
  cancelled: "已取消",
};

export const runStatusLabel = (status: string) => RUN_STATUS_LABELS[status] ?? (status || "未知");

export interface FileChange {
  path: string;
  kind: string;
  diff: string;
}

const changesOf = (events: readonly WorkEvent[]): FileChange[] =>
  events
    .filter((e) => e.type === "work_codex_file_change")
    .map((e) => ({ path: text(e.path) || "file", kind: text(e.kind), diff: text(e.diff) }));

export interface FileGroup {
  path: string;
  changes: FileChange[];
}

/**
 * Changes grouped by path in the order the paths first occur. A "codex-appserver" run reports
 * each file's whole change again, so only its last change counts; other back ends report steps.
 */
export function fileGroups(events: readonly WorkEvent[], backend: string): FileGroup[] {
  const groups = new Map<string, FileChange[]>();
  for (const change of changesOf(events)) {
    const list = groups.get(change.path) ?? [];
    groups.set(change.path, backend === "codex-appserver" ? [change] : [...list, change]);
  }
  return [...groups].map(([path, changes]) => ({ path, changes }));
}

/** One entry per path for a card: each path's last change, in the order paths first occur. */
export const cardFileChanges = (events: readonly WorkEvent[]): FileChange[] =>
  fileGroups(events, "codex-appserver").flatMap((group) => group.changes);
