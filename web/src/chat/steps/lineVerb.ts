// The verb at the front of a step's line, from its kind, state and tool.

import type { StepState } from "../model/types";
import { isSearchLike, type LineKind } from "./lineKind";

export const REUSED_CONTEXT_MARK = "[已复用附加上下文]";

export interface VerbInput {
  kind: LineKind;
  state: StepState;
  name: string;
  output: string;
}

const ERROR_VERBS: Partial<Record<LineKind, string>> = {
  edit: "编辑失败",
  write: "编辑失败",
  exec: "运行失败",
  read: "读取失败",
  skill: "读取失败",
  sop: "读取失败",
};

const RUNNING_VERBS: Partial<Record<LineKind, string>> = {
  edit: "正在编辑",
  write: "正在编辑",
  exec: "正在运行",
  skill: "正在读取",
  sop: "正在读取",
  read: "正在读取",
  explore: "正在列出",
  think: "思考中",
  browser: "正在搜索网页",
  search: "正在搜索",
};

const DONE_VERBS: Partial<Record<LineKind, string>> = {
  edit: "已编辑",
  write: "已编辑",
  read: "已读取",
  skill: "已读取",
  sop: "已读取",
  exec: "已运行",
  explore: "已列出",
  search: "已搜索",
  browser: "已搜索网页",
  mcp: "已调用",
  todo: "任务清单",
  think: "已思考",
  compact: "已压缩上下文",
  tool: "已加载工具",
  goal: "目标",
};

const isActive = (state: StepState) => state === "running" || state === "thinking";

function doneVerb({ kind, name }: VerbInput): string {
  if (kind === "memory") return name === "memory_delete" ? "已删除记忆" : "已更新记忆";
  if (kind === "import") return name === "skill_import" ? "已导入技能" : "已保存";
  return DONE_VERBS[kind] ?? (name || "工具");
}

/** The verb of a line in the header's form: search-like tools get verbs like any other. */
export function activityVerb(input: VerbInput): string {
  const { kind, state } = input;
  if (input.output.startsWith(REUSED_CONTEXT_MARK)) return "已复用";
  if (state === "error") return ERROR_VERBS[kind] ?? "失败";
  if (isActive(state)) return RUNNING_VERBS[kind] ?? "处理中";
  if (state === "interrupted") return "已中断";
  return doneVerb(input);
}

/** The verb of a line; null for a finished search-like tool, which shows its name and parameters instead. */
export function lineVerb(input: VerbInput): string | null {
  if (input.output.startsWith(REUSED_CONTEXT_MARK)) return "已复用";
  if (!isSearchLike(input.name)) return activityVerb(input);
  if (input.state === "error") return "失败";
  if (isActive(input.state)) return "运行中";
  if (input.state === "interrupted") return "已中断";
  return null;
}
