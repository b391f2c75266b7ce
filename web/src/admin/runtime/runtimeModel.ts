// Coding-agent runtimes, their detail and the task statuses shown in it.

import { isRecord, numberOf, textOf } from "../recordFields";

export interface Runtime {
  id: string;
  name: string;
  kind: string;
  builtin: boolean;
  local: { installed: boolean; command: string; version: string; path: string; error: string };
}

export interface RuntimeTask {
  id: string;
  title: string;
  project_id: string;
  project_name: string;
  run_count: number;
  status: string;
  last_run_at: string;
  updated_at: string;
}

export function readRuntime(record: Record<string, unknown>): Runtime {
  const local = isRecord(record.local) ? record.local : {};
  return {
    id: textOf(record.id),
    name: textOf(record.name) || textOf(record.id),
    kind: textOf(record.kind),
    builtin: record.builtin === true,
    local: { installed: local.installed === true, command: textOf(local.command), version: textOf(local.version), path: textOf(local.path), error: textOf(local.error) },
  };
}

export const readRuntimes = (answer: unknown): Runtime[] => (Array.isArray(answer) ? answer.filter(isRecord).map(readRuntime) : []);

export function readDetail(answer: unknown): { item: Runtime; tasks: RuntimeTask[] } {
  const record = isRecord(answer) ? answer : {};
  const tasks = Array.isArray(record.tasks) ? record.tasks.filter(isRecord) : [];
  return {
    item: readRuntime(isRecord(record.item) ? record.item : {}),
    tasks: tasks.map((task) => ({
      id: textOf(task.id),
      title: textOf(task.title),
      project_id: textOf(task.project_id),
      project_name: textOf(task.project_name),
      run_count: numberOf(task.run_count) ?? 0,
      status: textOf(task.status),
      last_run_at: textOf(task.last_run_at),
      updated_at: textOf(task.updated_at),
    })),
  };
}

/** The command shown for a runtime: what the scan found, else its id. */
export const commandOf = (runtime: Runtime) => runtime.local.command || runtime.id;
/** The path column: the path, else the scan's error, else "—". */
export const pathOf = (runtime: Runtime) => runtime.local.path || runtime.local.error || "—";

const STATUSES: Readonly<Record<string, { label: string; color: string }>> = {
  done: { label: "已完成", color: "var(--ok)" },
  completed: { label: "已完成", color: "var(--ok)" },
  running: { label: "运行中", color: "var(--accent)" },
  failed: { label: "失败", color: "var(--err)" },
  todo: { label: "待处理", color: "var(--ink-4)" },
};

export function taskStatus(status: string): { label: string; color: string } {
  return STATUSES[status] ?? { label: status || "未知", color: "var(--ink-4)" };
}

export type RuntimeIcon = "korvel" | "codex" | "claude" | null;

export function runtimeIcon(runtime: Runtime): RuntimeIcon {
  if (runtime.kind === "korvel-cli" || runtime.id === "korvel") return "korvel";
  if (runtime.kind === "codex-appserver" || runtime.id === "codex-appserver") return "codex";
  if (runtime.kind === "claude-cli" || runtime.id === "claude-cli") return "claude";
  return null;
}
