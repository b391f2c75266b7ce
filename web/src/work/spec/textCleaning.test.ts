import { describe, expect, it } from "vitest";
import { cleanReviewText, cleanSpec, isPreamble, removeReasoning } from "./textCleaning";

describe("reasoning removal", () => {
  it.each([
    ["closed block", "<think>想一想</think>结论", "结论"],
    ["mixed closing tag, any case, across lines", "A<Thinking>\n1\n2</REASONING>B", "AB"],
    ["shortest match", "<think>a</think>keep<analysis>b</analysis>", "keep"],
    ["unclosed up to the next heading", "<think>还在想\n更多\n## 方案\n内容", "## 方案\n内容"],
    ["unclosed up to the end", "正文\n<reasoning>没写完", "正文"],
    ["reasoning section", "# 目标\n做事\n## 思考过程\n我想\n## 结果\n好", "# 目标\n做事\n## 结果\n好"],
    ["chain of thought section at the end", "正文\n### Chain of Thought\n推理", "正文"],
    ["a heading that only mentions analysis stays", "## analysis of logs\n内容", "## analysis of logs\n内容"],
    ["a closed block after an unclosed one's text", "<think>a<think>b</think>c", "c"],
  ])("%s", (_name, input, expected) => expect(removeReasoning(input)).toBe(expected));

  it("reads many opening tags without a closing one in one pass", () => {
    // Tried from every opening tag, this took about 20 s.
    expect(removeReasoning(`正文\n${"<think>x".repeat(100_000)}`)).toBe("正文");
  });
});

describe("preamble test", () => {
  it.each([
    ["好的，我来整理", true],
    ["好的。", true],
    ["- 我 需要 先看代码", true],
    ["1. 让我看看", true],
    ["> 用户希望重构", true],
    ["We need to check", true],
    ["Let's start", true],
    ["The user asked for X", true],
    ["好的设计很重要", false],
    ["## 背景", false],
    ["用户登录流程", false],
  ])("%j → %s", (paragraph, expected) => expect(isPreamble(paragraph)).toBe(expected));
});

describe("cleaned review text", () => {
  it("drops reasoning, code, labelled lines and preambles", () => {
    const raw = "<think>x</think>好的，我来看。\n\n结论：可以执行。\n分析：略\nThoughts : none\n\n```js\nrun()\n```\n\n风险很小。";
    expect(cleanReviewText(raw)).toBe("结论：可以执行。\n\n风险很小。");
  });
});

describe("cleaned spec", () => {
  it("keeps the last version that has a numbered background section, without the preamble", () => {
    const raw = [
      "好的，下面是整理后的 Spec。",
      "# 登录重构 v1\n\n## 1. 背景\n\n旧版",
      "# 登录重构 v2\n\n## 1. 背景\n\n新版背景\n\n## 2. 目标\n\n- 拆分表单",
      "# 附录\n\n一些备注",
    ].join("\n\n");
    expect(cleanSpec(raw)).toBe("# 登录重构 v2\n\n## 1. 背景\n\n新版背景\n\n## 2. 目标\n\n- 拆分表单");
  });

  it.each([
    ["empty after reasoning", "<think>only</think>", ""],
    ["role lines and rules go", "Assistant: hi\n用户：问\n---\n## 目标\n做事\n***  ", "## 目标\n做事"],
    ["the last section when none is numbered", "# A\n\n正文一\n\n# B\n\n正文二", "# B\n\n正文二"],
    ["a preamble before the first level-2 heading goes", "我们需要先读代码。\n## 目标\n\n做事", "## 目标\n\n做事"],
    ["a real lead before the first level-2 heading stays", "登录模块说明\n## 目标\n\n做事", "登录模块说明\n\n## 目标\n\n做事"],
    ["preamble paragraphs go, headings and lists stay", "## 目标\n\n让我说明一下\n\n- 我会拆分\n\n正文", "## 目标\n\n- 我会拆分\n\n正文"],
    ["an unclosed thinking block never reaches the agent", "## 目标\n\n做事\n\n<thinking>私下想法", "## 目标\n\n做事"],
  ])("%s", (_name, input, expected) => expect(cleanSpec(input)).toBe(expected));
});
