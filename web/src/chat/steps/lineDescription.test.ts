import { describe, expect, it } from "vitest";
import { describeLine, isExpandable } from "./lineDescription";
import { toolItem } from "./stepFixtures";
import type { StepItem } from "../model/displayItems";

const expandable = (item: StepItem, previewHidden = false, hasReplacement = false) =>
  isExpandable({ item, line: describeLine(item), previewHidden, hasReplacement });

describe("describeLine", () => {
  it("is worked out once per item", () => {
    const item = toolItem("file_read", { path: "/a.md" });
    expect(describeLine(item)).toBe(describeLine(item));
  });

  it("shows a search-like tool by name and chips, not by target", () => {
    const line = describeLine(toolItem("memory_search", { query: "偏好" }));
    expect([line.kind, line.verb, line.toolName, line.target, line.chips.map((chip) => chip.key)]).toEqual(["search", null, "memory_search", null, ["query"]]);
  });

  it("counts the lines of a file change", () => {
    const line = describeLine(toolItem("file_edit", { path: "/a.ts" }, { diff: "--- a\n+++ b\n@@ -1 +1 @@\n-x\n+y\n+z\n" }));
    expect(line.stats).toEqual({ add: 2, del: 1 });
  });

  it.each<[string, StepItem, boolean, boolean, boolean]>([
    ["a failure", toolItem("refresh_env", {}, { state: "error" }), false, false, true],
    ["reasoning", toolItem("", {}, { kind: "reasoning" }), false, false, true],
    ["a skill read", toolItem("file_read", { path: "/skills/x/SKILL.md" }), false, false, true],
    ["a bare tool", toolItem("refresh_env"), false, false, false],
    ["a tool with an output", toolItem("refresh_env", {}, { output: "ok" }), false, false, true],
    ["a tool with arguments", toolItem("refresh_env", { a: 1 }), false, false, true],
    ["a goal note", toolItem("proposal", {}, { kind: "goal", output: "x" }), false, false, false],
    ["a replacement", toolItem("refresh_env"), false, true, true],
    ["sources", toolItem("web_search", { sources: [{ url: "https://a.test/" }] }), false, false, true],
  ])("%s: expandable %s", (_, item, previewHidden, replacement, expected) => {
    expect(expandable(item, previewHidden, replacement)).toBe(expected);
  });
});
