import { describe, expect, it } from "vitest";
import { composeMessage, contextDirective, documentToken, fileDirective, splitDirectives, withLabels } from "./directives";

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

describe("writing directives", () => {
  it.each<[string, string, string]>([
    [fileDirective("src/a.ts", "/w/src/a.ts"), ":file[src/a.ts]{path=/w/src/a.ts}", "file"],
    [fileDirective('报告 [终稿] "v2".md', '/w/报告 [终稿] "v2".md'), ':file[报告 [终稿] "v2".md]{path=/w/报告 [终稿] "v2".md}', "file with brackets and quotes"],
    [contextDirective("skill", "PDF 工具箱", "pdf"), ":skill[PDF 工具箱]{name=pdf}", "skill"],
    [contextDirective("sop", "发版流程", "release"), ":sop[发版流程]{name=release}", "sop"],
    [documentToken("a]b].pdf"), ":document[ab.pdf]", "document without ]"],
    [documentToken("[草稿] 方案.docx"), ":document[[草稿 方案.docx]", "document with ["],
  ])("%s (%s)", (actual, expected) => {
    expect(actual).toBe(expected);
  });

  it.each<[string, string[], string]>([
    ["  hello \n", [], "hello"],
    ["hello", ["a.pdf", "b].txt"], "hello\n\n:document[a.pdf] :document[b.txt]"],
    ["   ", ["a.pdf"], ":document[a.pdf]"],
    ["", [], ""],
  ])("composeMessage(%j, %j)", (text, names, expected) => {
    expect(composeMessage(text, names)).toBe(expected);
  });
});

describe("a written directive reads back as written", () => {
  it.each<[string, string, string, Record<string, string>]>([
    [fileDirective("src/a.ts", "/w/src/a.ts"), "file", "src/a.ts", { path: "/w/src/a.ts" }],
    [fileDirective("笔记/周报.md", "C:\\笔记\\周报.md"), "file", "笔记/周报.md", { path: "C:\\笔记\\周报.md" }],
    [contextDirective("skill", "PDF 工具箱", "pdf"), "skill", "PDF 工具箱", { name: "pdf" }],
    [contextDirective("sop", "发版流程", "release-v2"), "sop", "发版流程", { name: "release-v2" }],
    [documentToken("a]b].pdf"), "document", "ab.pdf", {}],
  ])("%s", (written, type, label, settings) => {
    expect(splitDirectives(`前 ${written} 后`)).toEqual([
      { kind: "text", text: "前 " },
      { kind: "directive", directive: { type, label, settings } },
      { kind: "text", text: " 后" },
    ]);
  });
});
