import { describe, expect, it } from "vitest";
import { lineKindOf } from "./lineKind";
import { lineTarget } from "./lineTarget";
import { toolItem } from "./stepFixtures";

const target = (name: string, args: Record<string, unknown>, output = "") => {
  const item = toolItem(name, args, { output });
  return lineTarget(lineKindOf(item), item);
};

describe("lineTarget", () => {
  it.each<[string, Record<string, unknown>, string, string | null]>([
    ["file_read", { path: "/w/src/App.tsx" }, "", "App.tsx"],
    ["file_edit", { path: "C:\\w\\main.py" }, "", "main.py"],
    ["file_write", {}, "", null],
    ["code_run", { code: "\nnpm test -- --run\necho done" }, "", "npm test -- --run"],
    ["code_run", { code: `echo ${"x".repeat(80)}` }, "", `echo ${"x".repeat(51)}`],
    ["code_run", { lang: "python" }, "", "python"],
    ["code_run", {}, "", "命令"],
    ["list_dir", {}, "", "文件"],
    ["browser_action", { query: "  vite 配置  ", source_count: 3 }, "", "“vite 配置” · 3 个来源"],
    ["browser_action", { action: "click" }, "", "click"],
    ["browser_action", { url: "https://a.test/" }, "", "https://a.test/"],
    ["mcp_call", { server_id: "github", name: "list_issues" }, "", "github / list_issues"],
    ["memory_save", { name: "偏好" }, "", "偏好"],
    ["skill_import", { url: "https://h.test/skills/pdf" }, "", "https://h.test/skills/pdf"],
    ["skill_import", { title: "PDF" }, "", "PDF"],
    ["tool_describe", { tools: ["grep", "glob"] }, "", "grep, glob"],
    ["tool_describe", { name: "grep" }, "", "grep"],
    ["todo_write", { todos: [{}, {}, {}] }, "", "3 项"],
  ])("%s %j names %s", (name, args, output, expected) => {
    expect(target(name, args, output)?.text ?? null).toBe(expected);
  });

  it.each<[string, string, string]>([
    ["/w/skills/pdf/SKILL.md", "---\ntitle: PDF 工具箱\nname: pdf\n---\n# 别的", "PDF 工具箱 技能"],
    ["/w/skills/pdf/SKILL.md", "[total_lines: 40]\n---\nname: \"pdf-kit\"\n---\n", "pdf-kit 技能"],
    ["/w/skills/pdf/SKILL.md", "[total_lines: 3]\n# 表格助手\n正文", "表格助手 技能"],
    ["/w/skills/pdf/SKILL.md", "正文", "pdf 技能"],
    ["/w/team/SKILL.md", "", "skill 技能"],
    ["/w/team/skill.md", "", "skill 技能"],
    ["/w/sops/release.md", "", "release SOP"],
    ["/w/sops/release.md", "# 发版流程", "发版流程 SOP"],
  ])("a read of %s with %j is %s", (path, output, expected) => {
    const shown = target("file_read", { path }, output);
    expect(shown).toEqual({ text: expected, title: path, mono: false });
  });

  it("a file target is monospace with the full path as its title", () => {
    expect(target("file_read", { path: "/w/a.md" })).toEqual({ text: "a.md", title: "/w/a.md", mono: true });
  });

  it("a command's title is its first 200 characters", () => {
    const code = "a".repeat(300);
    expect(target("code_run", { code })?.title).toBe("a".repeat(200));
  });

  it.each<[Record<string, unknown>, string]>([
    [{ path: "." }, "文件"],
    [{ path: "/w/src/" }, "src 中的文件"],
    [{ dir: "lib" }, "lib 中的文件"],
  ])("the explore target of %j is %s", (args, expected) => {
    expect(lineTarget("explore", toolItem("list_dir", args))?.text).toBe(expected);
  });

  it.each<[string, Record<string, unknown>, string]>([
    ["grep", { pattern: "x", query: "a  b" }, "a b"],
    ["memory_search", { q: "旧偏好" }, "旧偏好"],
  ])("the header target of %s is its query", (name, args, expected) => {
    expect(lineTarget("search", toolItem(name, args))?.text).toBe(expected);
  });
});
