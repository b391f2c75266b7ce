// The answers the stand-in agent plays. A tag in the message picks one ("#ask",
// "#slow", ...); any other message gets the standard answer.

import { ARTICLE_SCENARIOS } from "./articleScenarios";
import { chunksOf } from "./chunks";
import type { AgentEvent } from "./events";
import { FILE_SCENARIOS } from "./fileScenarios";
import { GOAL_SCENARIOS } from "./goalScenarios";
import { INFOGRAPHIC_SCENARIOS } from "./infographicScenario";
import type { AgentContext, Scenario } from "./scenario";
import { TOOL_SCENARIOS } from "./toolScenarios";

const WORKSPACE = "/workspace/demo";

async function* streamText(context: AgentContext, text: string, pause = 20): AsyncGenerator<AgentEvent> {
  for (const content of chunksOf(text, 6)) {
    await context.pause(pause);
    yield { type: "text", content };
  }
}

async function* think(context: AgentContext, thought: string): AsyncGenerator<AgentEvent> {
  yield { type: "reasoning_start" };
  for (const content of chunksOf(thought, 8)) {
    await context.pause(15);
    yield { type: "reasoning", content };
  }
  yield { type: "reasoning_done" };
}

const usage = (used: number, input: number, output: number): AgentEvent => ({
  type: "context_usage",
  used,
  total: 128_000,
  input_tokens: input,
  output_tokens: output,
  cache_hit: Math.floor(input / 2),
  cache_miss: input - Math.floor(input / 2),
});

const NOTES = "# 会议纪要\n\n- 目标：整理需求\n- 负责人：小林\n";
const NOTES_DIFF = `--- a/notes.md\n+++ b/notes.md\n@@ -0,0 +1,4 @@\n+# 会议纪要\n+\n+- 目标：整理需求\n+- 负责人：小林\n`;

const FINAL_ANSWER = [
  "已整理好纪要，要点如下：",
  "",
  "| 项目 | 状态 |",
  "| --- | --- |",
  "| 需求梳理 | 完成 |",
  "| 排期 | 待定 |",
  "",
  "计算公式：$E = mc^2$",
  "",
  "```ts",
  'const done = ["需求梳理"];',
  "console.log(done.length);",
  "```",
  "",
  "```mermaid",
  "graph TD",
  "  A[需求] --> B[排期]",
  "```",
  "",
  "文件已写入 `notes.md`。",
].join("\n");

async function* standard(context: AgentContext, pace = 1): AsyncGenerator<AgentEvent> {
  const pause = (ms: number) => context.pause(ms * pace);
  const paced: AgentContext = { ...context, pause };
  yield { type: "turn_start", num: 1 };
  yield* think(paced, "用户想要一份纪要，先读一下现有文件。");
  yield* streamText(paced, "我先看看相关文件。");
  yield { type: "tool_start", id: "call_read", name: "file_read", args: { path: `${WORKSPACE}/README.md` } };
  for (const chunk of ["# Demo\n", "这是示例项目。\n"]) {
    await pause(30);
    yield { type: "tool_output", id: "call_read", chunk };
  }
  yield {
    type: "tool_end",
    id: "call_read",
    name: "file_read",
    args: { path: `${WORKSPACE}/README.md` },
    result: "# Demo\n这是示例项目。\n",
    is_error: false,
  };
  yield usage(5_120, 5_000, 120);

  yield { type: "turn_start", num: 2 };
  yield* streamText(paced, "好的，我来写纪要并检查一下。");
  yield { type: "tool_start", id: "call_write", name: "file_write", args: { path: "notes.md", content: NOTES } };
  await pause(40);
  yield {
    type: "tool_end",
    id: "call_write",
    name: "file_write",
    args: { path: "notes.md" },
    result: "已写入 notes.md",
    diff: NOTES_DIFF,
    is_error: false,
    files: [`${WORKSPACE}/notes.md`],
  };
  yield { type: "tool_start", id: "call_run", name: "code_run", args: { code: "wc -l notes.md", language: "bash" } };
  await pause(40);
  yield { type: "tool_output", id: "call_run", chunk: "4 notes.md\n" };
  yield { type: "tool_end", id: "call_run", name: "code_run", result: "4 notes.md\n", is_error: false };
  yield usage(6_300, 1_100, 60);

  yield { type: "turn_start", num: 3 };
  yield* streamText(paced, FINAL_ANSWER, 10);
  yield usage(6_900, 600, 200);
}

async function* ask(context: AgentContext): AsyncGenerator<AgentEvent> {
  const question = "你希望纪要用哪种格式？";
  const options = ["要点列表", "表格"];
  yield { type: "turn_start", num: 1 };
  yield* streamText(context, "开始之前想确认一件事。");
  yield { type: "tool_start", id: "call_ask", name: "ask_user", args: { question, options, multi: false } };
  yield { type: "ask_user", question, options, multi: false };
  const answer = await context.waitForReply();
  yield { type: "ask_user_answered", answer };
  yield { type: "tool_end", id: "call_ask", name: "ask_user", result: `已收到回复。用户回答: ${answer}`, is_error: false };
  yield { type: "turn_start", num: 2 };
  yield* streamText(context, `好的，就用「${answer}」。`);
  yield usage(2_000, 1_900, 80);
}

/** A run that goes on until the test ends it: some text, then it waits for POST /api/reply. */
async function* held(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield { type: "turn_start", num: 1 };
  yield* streamText(context, "正在处理，稍等。");
  await context.waitForReply();
  yield* streamText(context, "处理完了。");
}

/** The message text without its tag, shown back as the answer and as a tool output. */
async function* echo(context: AgentContext): AsyncGenerator<AgentEvent> {
  const text = context.message.replace("#echo", "").trim();
  yield { type: "tool_start", id: "call_echo", name: "code_run", args: { code: "cat input.txt" } };
  yield { type: "tool_output", id: "call_echo", chunk: text };
  yield { type: "tool_end", id: "call_echo", name: "code_run", result: text, is_error: false };
  yield { type: "text", content: text };
}

async function* failing(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield* streamText(context, "正在处理……");
  yield { type: "error", msg: "模型服务暂时不可用" };
}

async function* images(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield { type: "text", content: "生成了一张图：" };
  yield { type: "image_start", id: "img_demo_0001" };
  await context.pause(50);
  yield { type: "image_done", id: "img_demo_0001", path: `${WORKSPACE}/images/cat.png`, alt: "一只猫" };
}

/** A long answer of many small text events, a few at a time, for measuring how the page applies them. */
function burst(count: number): Scenario {
  return async function* (context) {
    for (let i = 0; i < count; i++) {
      if (i % 5 === 0) await context.pause(2);
      yield { type: "text", content: i % 40 === 39 ? `${i}\n\n` : `${i} ` };
    }
  };
}

const LONG_SECTION = [
  "## 第 N 节\n\n",
  "这一节说明处理流程的一个步骤，包括输入、输出和需要注意的边界情况，以及它与前后步骤的关系。\n\n",
  "- 读取配置并检查字段\n- 按顺序处理每一条记录\n- 汇总结果写回文件\n\n",
  "```ts\nfunction step(input: string[]): number {\n  return input.filter((line) => line.trim() !== \"\").length;\n}\n```\n\n",
  "| 字段 | 说明 |\n| --- | --- |\n| name | 名称 |\n| size | 大小 |\n\n",
].join("");

/** The long answer's sections from `first` on, about `kilobytes` KB of them. */
function longSections(kilobytes: number, first = 1): string {
  const sections = Math.ceil((kilobytes * 1024) / new TextEncoder().encode(LONG_SECTION).length);
  return Array.from({ length: sections }, (_, index) => LONG_SECTION.replace("N", String(first + index))).join("");
}

/** Yields the text in events of 64 characters, a few at a time. */
async function* streamLong(context: AgentContext, text: string): AsyncGenerator<AgentEvent> {
  let sent = 0;
  for (const content of chunksOf(text, 64)) {
    if (sent++ % 8 === 0) await context.pause(2);
    yield { type: "text", content };
  }
}

/** A Markdown answer of about `kilobytes` KB in events of 64 characters (for benchmarks). */
function long(kilobytes: number): Scenario {
  return (context) => streamLong(context, longSections(kilobytes));
}

/** Three parts of the long answer, each of about `kilobytes` KB and a line that ends it; after each of the first two it waits for POST /api/reply. */
function longHeld(kilobytes: number): Scenario {
  return async function* (context) {
    const perPart = Math.ceil((kilobytes * 1024) / new TextEncoder().encode(LONG_SECTION).length);
    for (let part = 0; part < 3; part++) {
      if (part > 0) await context.waitForReply();
      yield* streamLong(context, `${longSections(kilobytes, 1 + part * perPart)}第 ${part + 1} 部分写完。\n\n`);
    }
  };
}

async function* quick(): AsyncGenerator<AgentEvent> {
  yield { type: "text", content: "好的。" };
}

const TAGGED: ReadonlyArray<readonly [RegExp, (match: RegExpExecArray) => Scenario]> = [
  [/#ask\b/, () => ask],
  [/#slow\b/, () => (context) => standard(context, 8)],
  [/#hold\b/, () => held],
  [/#echo\b/, () => echo],
  [/#error\b/, () => failing],
  [/#image\b/, () => images],
  [/#quick\b/, () => quick],
  [/#burst-(\d+)\b/, (match) => burst(Math.min(Number(match[1]), 100_000))],
  [/#long-hold-(\d+)\b/, (match) => longHeld(Math.min(Number(match[1]), 1_024))],
  [/#long-(\d+)\b/, (match) => long(Math.min(Number(match[1]), 4_096))],
  ...TOOL_SCENARIOS,
  ...INFOGRAPHIC_SCENARIOS,
  ...GOAL_SCENARIOS,
  ...ARTICLE_SCENARIOS,
  ...FILE_SCENARIOS,
];

/** The scenario a message asks for. */
export function scenarioFor(message: string): Scenario {
  for (const [tag, make] of TAGGED) {
    const match = tag.exec(message);
    if (match) return make(match);
  }
  return (context) => standard(context);
}
