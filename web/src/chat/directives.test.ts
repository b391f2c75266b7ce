import { describe, expect, it } from "vitest";
import { splitDirectives, withLabels } from "./directives";

describe("splitDirectives", () => {
  it("cuts text at directives with and without settings", () => {
    expect(splitDirectives('看 :file[a.md]{path="/w/a b.md"} 用 :skill[写作]{name=writer} 和 :document[报告.pdf]')).toEqual([
      { kind: "text", text: "看 " },
      { kind: "directive", directive: { type: "file", label: "a.md", settings: { path: "/w/a b.md" } } },
      { kind: "text", text: " 用 " },
      { kind: "directive", directive: { type: "skill", label: "写作", settings: { name: "writer" } } },
      { kind: "text", text: " 和 " },
      { kind: "directive", directive: { type: "document", label: "报告.pdf", settings: {} } },
    ]);
  });

  it.each([
    ["no directive here", "no directive here"],
    ["time 12:30[ok]", "time 12:30[ok]"],
    [":File[x]", ":File[x]"],
    ["a :sop[流程]{name=deploy} b", "a 流程 b"],
  ])("%s", (text, labelled) => {
    expect(withLabels(text)).toBe(labelled);
  });
});
