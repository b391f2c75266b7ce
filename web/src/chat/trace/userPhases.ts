// The plain view of a run: its model steps grouped into phases a user recognises
// ("查找资料", "修改内容", …), by the kind of tools each step called.

import type { TraceStep, TraceTool } from "./traceRecord";

export type PhaseKind = "search" | "read" | "write" | "execute" | "save" | "external" | "prepare" | "generate" | "work";

export const PHASE_LABELS: Record<PhaseKind, string> = {
  search: "查找资料",
  read: "读取与分析",
  write: "修改内容",
  execute: "执行与验证",
  save: "保存结果",
  external: "处理外部信息",
  prepare: "准备工具",
  generate: "生成与整理",
  work: "执行任务",
};

export interface Phase {
  key: string;
  kind: PhaseKind;
  label: string;
  status: string;
  durationMs: number | null;
  stepCount: number;
  toolCount: number;
  error: string;
}

const NAMED: Record<string, PhaseKind> = {
  grep: "search",
  glob: "search",
  list_dir: "search",
  web_search: "search",
  memory_search: "search",
  file_read: "read",
  file_write: "write",
  file_edit: "write",
  code_run: "execute",
  memory_update: "save",
  browser_action: "external",
  tool_describe: "prepare",
  skill_import: "prepare",
};

export function toolCategory(name: string): PhaseKind {
  const named = NAMED[name];
  if (named) return named;
  if (name.startsWith("job_")) return "execute";
  if (name.includes("save")) return "save";
  if (name.startsWith("mcp_")) return "external";
  return "work";
}

function stepKind(tools: readonly TraceTool[]): PhaseKind {
  if (tools.length === 0) return "generate";
  const kinds = new Set(tools.map((tool) => toolCategory(tool.name)));
  return kinds.size === 1 ? [...kinds][0]! : "work";
}

const PRECEDENCE = ["running", "error", "cancelled"] as const;

/** Running if any is, else error, else cancelled, else completed. */
export function combinedStatus(statuses: readonly string[]): string {
  return PRECEDENCE.find((status) => statuses.includes(status)) ?? "completed";
}

function phaseOf(step: TraceStep, index: number): Phase {
  const kind = stepKind(step.tools);
  return {
    key: `phase-${index}-${step.step}`,
    kind,
    label: PHASE_LABELS[kind],
    status: combinedStatus([step.status, ...step.tools.map((tool) => tool.status)]),
    durationMs: step.durationMs,
    stepCount: 1,
    toolCount: step.tools.length,
    error: step.error || (step.tools.find((tool) => tool.error !== "")?.error ?? ""),
  };
}

export function buildUserPhases(steps: readonly TraceStep[]): Phase[] {
  const phases: Phase[] = [];
  steps.forEach((step, index) => {
    const next = phaseOf(step, index);
    const last = phases.at(-1);
    if (last && last.kind === next.kind && last.status !== "error" && next.status !== "error") {
      last.stepCount += 1;
      last.toolCount += next.toolCount;
      last.durationMs = last.durationMs === null || next.durationMs === null ? null : last.durationMs + next.durationMs;
      last.status = combinedStatus([last.status, next.status]);
    } else {
      phases.push(next);
    }
  });
  return phases;
}
