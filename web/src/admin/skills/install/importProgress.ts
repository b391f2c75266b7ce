// The state of a repository import as its stream reports it, and the figures shown from it.

import { isRecord, numberOf, textOf } from "../../recordFields";

export type SkillState = "pending" | "downloading" | "done" | "error";

export interface Sample {
  ts: number;
  bytes: number;
}

export interface ImportResult {
  installed: string[];
  errors: Array<{ name: string; error: string }>;
}

export interface ImportProgress {
  completed: number;
  total: number;
  states: Record<string, SkillState>;
  samples: Sample[];
  speed: number;
  result: ImportResult | null;
  error: string;
}

const WINDOW_SECONDS = 1.5;
const MIB = 1_048_576;

export function startProgress(names: readonly string[]): ImportProgress {
  return { completed: 0, total: 0, states: Object.fromEntries(names.map((name) => [name, "pending"])), samples: [], speed: 0, result: null, error: "" };
}

/** Adds a sample, drops old ones while more than two are kept and the span passes 1.5 s; the speed in bytes per second. */
export function addSample(samples: readonly Sample[], sample: Sample): { samples: Sample[]; speed: number } {
  const kept = [...samples, sample];
  while (kept.length > 2 && sample.ts - (kept[0] as Sample).ts > WINDOW_SECONDS) kept.shift();
  const oldest = kept[0] as Sample;
  const seconds = sample.ts - oldest.ts;
  return { samples: kept, speed: seconds > 0 ? (sample.bytes - oldest.bytes) / seconds : 0 };
}

export function speedText(bytesPerSecond: number): string {
  if (bytesPerSecond <= 0) return "0 KB/s";
  if (bytesPerSecond >= MIB) return `${(bytesPerSecond / MIB).toFixed(1)} MB/s`;
  return `${(bytesPerSecond / 1024).toFixed(0)} KB/s`;
}

function readResult(event: Record<string, unknown>): ImportResult {
  const errors = Array.isArray(event.errors) ? event.errors.filter(isRecord) : [];
  return {
    installed: Array.isArray(event.installed) ? event.installed.map(String) : [],
    errors: errors.map((entry) => ({ name: textOf(entry.name), error: textOf(entry.error) })),
  };
}

/** The progress after one event of the stream. */
export function foldImportEvent(progress: ImportProgress, event: unknown): ImportProgress {
  if (!isRecord(event)) return progress;
  switch (event.type) {
    case "plan":
      return { ...progress, completed: 0, total: numberOf(event.total_files) ?? 0 };
    case "file": {
      const skill = textOf(event.skill);
      const { samples, speed } = addSample(progress.samples, { ts: numberOf(event.ts) ?? 0, bytes: numberOf(event.cumulative_bytes) ?? 0 });
      const states = progress.states[skill] === "pending" ? { ...progress.states, [skill]: "downloading" as const } : progress.states;
      return { ...progress, completed: numberOf(event.completed_files) ?? progress.completed, total: numberOf(event.total_files) ?? progress.total, states, samples, speed };
    }
    case "skill_done":
      return { ...progress, states: { ...progress.states, [textOf(event.name)]: "done" } };
    case "skill_error":
      return { ...progress, states: { ...progress.states, [textOf(event.name)]: "error" } };
    case "done":
      return { ...progress, speed: 0, result: readResult(event) };
    case "error":
      return { ...progress, error: textOf(event.msg) };
    default:
      return progress;
  }
}

export const progressTitle = (progress: ImportProgress) =>
  `正在安装 ${progress.completed}/${progress.total === 0 ? "…" : progress.total} 文件`;
