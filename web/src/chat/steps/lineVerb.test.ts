import { describe, expect, it } from "vitest";
import type { StepState } from "../model/types";
import { lineKindOf } from "./lineKind";
import { activityVerb, lineVerb } from "./lineVerb";
import { toolItem } from "./stepFixtures";

const verb = (name: string, state: StepState, output = "", args: Record<string, unknown> = {}) => {
  const item = toolItem(name, args, { state, output });
  return lineVerb({ kind: lineKindOf(item), state, name, output });
};

describe("lineVerb", () => {
  it.each<[string, StepState, string | null]>([
    ["file_edit", "done", "已编辑"],
    ["file_write", "error", "编辑失败"],
    ["file_write", "running", "正在编辑"],
    ["code_run", "error", "运行失败"],
    ["code_run", "running", "正在运行"],
    ["code_run", "done", "已运行"],
    ["file_read", "error", "读取失败"],
    ["file_read", "running", "正在读取"],
    ["file_read", "done", "已读取"],
    ["browser_action", "running", "正在搜索网页"],
    ["browser_action", "done", "已搜索网页"],
    ["memory_save", "done", "已更新记忆"],
    ["memory_delete", "done", "已删除记忆"],
    ["memory_save", "running", "处理中"],
    ["mcp_call", "done", "已调用"],
    ["mcp_call", "error", "失败"],
    ["todo_write", "done", "任务清单"],
    ["skill_import", "done", "已导入技能"],
    ["sop_save", "done", "已保存"],
    ["tool_describe", "done", "已加载工具"],
    ["refresh_env", "done", "refresh_env"],
    ["code_run", "interrupted", "已中断"],
    ["grep", "done", null],
    ["grep", "error", "失败"],
    ["web_search", "running", "运行中"],
    ["list_dir", "thinking", "运行中"],
    ["memory_search", "interrupted", "已中断"],
  ])("%s while %s reads %s", (name, state, expected) => {
    expect(verb(name, state)).toBe(expected);
  });

  it("a reused context reads 已复用 whatever the tool", () => {
    expect(verb("grep", "done", "[已复用附加上下文] a.ts")).toBe("已复用");
    expect(verb("file_read", "done", "[已复用附加上下文]")).toBe("已复用");
  });

  it("a skill read has the read verbs", () => {
    expect(verb("file_read", "done", "", { path: "/skills/a/SKILL.md" })).toBe("已读取");
  });

  it.each<["reasoning" | "compacting" | "goal", StepState, string]>([
    ["reasoning", "thinking", "思考中"],
    ["reasoning", "done", "已思考"],
    ["compacting", "done", "已压缩上下文"],
    ["goal", "done", "目标"],
  ])("a %s step while %s reads %s", (kind, state, expected) => {
    const item = toolItem("", {}, { kind, state });
    expect(lineVerb({ kind: lineKindOf(item), state, name: "", output: "" })).toBe(expected);
  });

  it("a nameless generic tool reads 工具", () => {
    expect(lineVerb({ kind: "generic", state: "done", name: "", output: "" })).toBe("工具");
  });

  it("the header form gives search-like tools their kind's verbs", () => {
    expect(activityVerb({ kind: "search", state: "running", name: "grep", output: "" })).toBe("正在搜索");
    expect(activityVerb({ kind: "explore", state: "done", name: "list_dir", output: "" })).toBe("已列出");
    expect(activityVerb({ kind: "browser", state: "running", name: "web_search", output: "" })).toBe("正在搜索网页");
  });
});
