import { describe, expect, it } from "vitest";
import { lineKindOf, type LineKind } from "./lineKind";
import { toolItem } from "./stepFixtures";

describe("lineKindOf", () => {
  it.each<[string, Record<string, unknown>, LineKind]>([
    ["file_read", { path: "/w/skills/pdf/SKILL.md" }, "skill"],
    ["file_read", { path: "C:\\w\\Skills\\pdf\\notes.md" }, "skill"],
    ["file_read", { path: "/w/pdf/skill.md" }, "skill"],
    ["file_read", { path: "/w/sops/release.md" }, "sop"],
    ["file_read", { path: "/w/skills.md" }, "read"],
    ["file_read", { path: "/w/src/a.ts" }, "read"],
    ["file_edit", {}, "edit"],
    ["file_write", {}, "write"],
    ["code_run", {}, "exec"],
    ["list_dir", {}, "explore"],
    ["grep", {}, "search"],
    ["glob", {}, "search"],
    ["memory_search", {}, "search"],
    ["memory_save", {}, "memory"],
    ["memory_delete", {}, "memory"],
    ["long_term_save", {}, "memory"],
    ["browser_action", {}, "browser"],
    ["web_search", {}, "browser"],
    ["x_search", {}, "browser"],
    ["mcp_call", {}, "mcp"],
    ["mcp_add_server", {}, "mcp"],
    ["todo_write", {}, "todo"],
    ["skill_import", {}, "import"],
    ["sop_save", {}, "import"],
    ["tool_describe", {}, "tool"],
    ["refresh_env", {}, "generic"],
  ])("%s %j is %s", (name, args, kind) => {
    expect(lineKindOf(toolItem(name, args))).toBe(kind);
  });

  it.each<["reasoning" | "compacting" | "goal", LineKind]>([
    ["reasoning", "think"],
    ["compacting", "compact"],
    ["goal", "goal"],
  ])("a %s step is %s", (kind, lineKind) => {
    expect(lineKindOf(toolItem("", {}, { kind }))).toBe(lineKind);
  });
});
