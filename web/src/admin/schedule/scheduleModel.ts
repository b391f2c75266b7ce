// Scheduled tasks and their runs as the server lists them, and the status pills.

import { isRecord, numberOf, textOf, textsOf } from "../recordFields";

export interface Task {
  id: string;
  name: string;
  type: string;
  enabled: boolean;
  trigger_type: string;
  trigger_config: Record<string, unknown>;
  action_config: Record<string, unknown>;
  notify_config: { channels: string[]; webhook_preset_id: string; on: string[] };
  last_status: string;
  next_run_at: string;
  last_run_at: string;
}

export interface Run {
  id: string;
  status: string;
  started_at: string;
  summary: string;
  model: string;
  elapsed_ms?: number;
  request: { method: string; url: string; headers: Record<string, unknown>; body: string };
  response: { status_code?: number; body: string };
  detail: string;
}

const recordOf = (value: unknown) => (isRecord(value) ? value : {});

export function readTasks(answer: unknown): Task[] {
  if (!Array.isArray(answer)) return [];
  return answer.filter(isRecord).map((record) => {
    const notify = recordOf(record.notify_config);
    return {
      id: textOf(record.id),
      name: textOf(record.name),
      type: textOf(record.type),
      enabled: record.enabled === true,
      trigger_type: textOf(record.trigger_type),
      trigger_config: recordOf(record.trigger_config),
      action_config: recordOf(record.action_config),
      notify_config: { channels: textsOf(notify.channels), webhook_preset_id: textOf(notify.webhook_preset_id), on: textsOf(notify.on) },
      last_status: textOf(record.last_status),
      next_run_at: textOf(record.next_run_at),
      last_run_at: textOf(record.last_run_at),
    };
  });
}

export function readRuns(answer: unknown): Run[] {
  if (!Array.isArray(answer)) return [];
  return answer.filter(isRecord).map((record) => {
    const request = recordOf(record.request);
    const response = recordOf(record.response);
    return {
      id: textOf(record.id),
      status: textOf(record.status),
      started_at: textOf(record.started_at),
      summary: textOf(record.summary),
      model: textOf(record.model),
      elapsed_ms: numberOf(record.elapsed_ms),
      request: { method: textOf(request.method), url: textOf(request.url), headers: recordOf(request.headers), body: textOf(request.body) },
      response: { status_code: numberOf(response.status_code), body: textOf(response.body) },
      detail: textOf(record.detail),
    };
  });
}

const SECONDARY = "var(--ink-3)";

const STATUS: Readonly<Record<string, { label: string; color: string }>> = {
  baseline: { label: "基线", color: SECONDARY },
  changed: { label: "有变化", color: "#3b82f6" },
  no_change: { label: "无变化", color: SECONDARY },
  error: { label: "错误", color: "#ef4444" },
  success: { label: "成功", color: "#22c55e" },
  running: { label: "运行中", color: "#f59e0b" },
};

export function statusLook(status: string): { label: string; color: string } {
  if (!status) return { label: "—", color: SECONDARY };
  return STATUS[status] ?? { label: status, color: SECONDARY };
}

export const elapsedText = (ms: number) => `${(ms / 1000).toFixed(1)} s`;

/** The request block of the run dialog: the line, the headers as JSON and the body after a blank line. */
export function requestText(request: Run["request"]): string {
  const head = `${request.method} ${request.url}\n${JSON.stringify(request.headers, null, 2)}`;
  return request.body ? `${head}\n\n${request.body}` : head;
}
