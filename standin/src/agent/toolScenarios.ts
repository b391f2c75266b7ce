// Answers that call the agent's tools of every kind the chat shows: reading, editing
// and writing files with diffs, commands that fail, searches, web sources, memory,
// skills, MCP, the task list and context compaction. A tag in the message picks one.

import type { AgentEvent } from "./events";
import type { AgentContext, Scenario } from "./scenario";

const WORKSPACE = "/workspace/demo";
const SKILLS = "/home/korvel/.korvel/skills";
const SOPS = "/home/korvel/.korvel/sops";

let nextCall = 1;

/** One tool call: start, the output in pieces, then its end. */
async function* call(
  context: AgentContext,
  name: string,
  args: Record<string, unknown>,
  result: string,
  end: { diff?: string; is_error?: boolean; files?: string[]; chunks?: string[] } = {},
): AsyncGenerator<AgentEvent> {
  const id = `call_${name}_${nextCall++}`;
  yield { type: "tool_start", id, name, args };
  for (const chunk of end.chunks ?? []) {
    await context.pause(20);
    yield { type: "tool_output", id, chunk };
  }
  await context.pause(30);
  yield {
    type: "tool_end",
    id,
    name,
    args,
    result,
    is_error: end.is_error ?? false,
    ...(end.diff === undefined ? {} : { diff: end.diff }),
    ...(end.files === undefined ? {} : { files: end.files }),
  };
}

/** A new file's unified diff. */
export function newFileDiff(path: string, content: string): string {
  const lines = content.replace(/\n$/, "").split("\n");
  return [`--- /dev/null`, `+++ b/${path}`, `@@ -0,0 +1,${lines.length} @@`, ...lines.map((line) => `+${line}`)].join("\n") + "\n";
}

const APP_DIFF = [
  "--- a/src/App.tsx",
  "+++ b/src/App.tsx",
  "@@ -1,5 +1,6 @@",
  ' import { useState } from "react";',
  "+import { formatDate } from \"./utils/format\";",
  " ",
  " export function App() {",
  "-  const [count, setCount] = useState(0);",
  "+  const [count, setCount] = useState(1);",
  "   return <button onClick={() => setCount(count + 1)}>{count}</button>;",
  "",
].join("\n");

const FORMAT_TS = [
  "export function formatDate(date: Date): string {",
  "  const pad = (n: number) => String(n).padStart(2, \"0\");",
  "  return `${date.getFullYear()}-${pad(date.getMonth() + 1)}-${pad(date.getDate())}`;",
  "}",
  "",
].join("\n");

const SKILL_DOC = "[total_lines: 6]\n---\ntitle: PDF 工具箱\nname: pdf\n---\n# PDF 工具箱\n\n读取、拆分与合并 PDF。\n";
const SOP_DOC = "# 发版流程\n\n1. 更新版本号\n2. 运行全部测试\n3. 打标签并发布\n";

const SOURCES = [
  { url: "https://vitejs.dev/config/", title: "Configuring Vite" },
  { url: "https://www.typescriptlang.org/tsconfig", title: "TSConfig Reference" },
  { url: "https://react.dev/reference/react", title: "React Reference" },
  { url: "https://developer.mozilla.org/zh-CN/docs/Web/API", title: "Web API" },
  { url: "https://nodejs.org/api/", title: "Node.js 文档" },
  { url: "https://tailwindcss.com/docs", title: "Tailwind CSS" },
  { url: "https://vitest.dev/guide/", title: "Vitest 指南" },
];

const FAILED_TEST_OUTPUT = [
  "> demo@0.1.0 test",
  "> vitest run",
  "",
  " FAIL  src/utils/format.test.ts",
  "AssertionError: expected '2026-1-5' to be '2026-01-05'",
  '{"error": "测试失败：1 个用例未通过", "code": 1}',
].join("\n");

const LONG_LOG = Array.from({ length: 150 }, (_, i) => `[build] step ${i + 1} ok`).join("\n");

async function* text(context: AgentContext, content: string): AsyncGenerator<AgentEvent> {
  await context.pause(20);
  yield { type: "text", content };
}

/** Every kind of tool step, over three turns. */
async function* toolTour(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield { type: "turn_start", num: 1 };
  yield { type: "reasoning_start" };
  yield { type: "reasoning", content: "先了解项目结构，再读技能说明和发版流程。" };
  yield { type: "reasoning_done" };
  yield* text(context, "我先看看项目里有什么。");
  yield* call(context, "list_dir", { path: WORKSPACE, depth: 2 }, "README.md\nnotes.md\nsrc/\ndocs/\nscripts/\n");
  yield* call(context, "grep", { pattern: "TODO", path: "src", include: "*.ts" }, "src/main.ts:3: // TODO 接入配置\n");
  yield* call(context, "glob", { pattern: "**/*.md", path: WORKSPACE }, "README.md\nnotes.md\ndocs/设计说明.md\n");
  yield* call(context, "file_read", { path: `${SKILLS}/pdf/SKILL.md` }, SKILL_DOC);
  yield* call(context, "file_read", { path: `${SOPS}/release.md` }, SOP_DOC);
  yield* call(context, "file_read", { path: `${WORKSPACE}/README.md`, offset: 0, limit: 200 }, "# Demo\n这是示例项目。\n");

  yield { type: "turn_start", num: 2 };
  yield* text(context, "再查一下资料和记忆。");
  yield* call(context, "web_search", { query: "vite 配置 别名", num_results: 7, sources: SOURCES }, "找到 7 个来源");
  yield* call(context, "browser_action", { action: "open", url: "https://vitejs.dev/config/" }, "已打开页面");
  yield* call(context, "memory_search", { query: "用户偏好" }, "- 偏好 **pnpm**\n- 使用中文注释\n");
  yield* call(context, "memory_save", { name: "包管理器", type: "preference", content: "用户偏好 pnpm" }, "已保存");
  yield* call(context, "mcp_call", { server: "github", tool: "list_issues", arguments: { repo: "demo" } }, "[]");
  yield* call(context, "skill_import", { url: "https://example.com/skills/pdf" }, "已导入 pdf");
  yield* call(context, "tool_describe", { tools: ["grep", "glob"] }, "## grep\n按内容搜索文件\n");
  yield* call(context, "todo_write", {
    todos: [
      { content: "修改计数初值", status: "completed" },
      { content: "新增日期格式化", status: "in_progress" },
      { content: "跑测试", status: "pending" },
    ],
  }, "已更新任务清单");
  yield { type: "compacting", summary: "已把前面的搜索结果压缩为要点：项目使用 Vite 与 React。" };

  yield { type: "turn_start", num: 3 };
  yield* text(context, "开始改代码。");
  yield* call(
    context,
    "file_edit",
    { path: `${WORKSPACE}/src/App.tsx`, old_string: "useState(0)", new_string: "useState(1)" },
    "已修改 src/App.tsx",
    { diff: APP_DIFF, files: [`${WORKSPACE}/src/App.tsx`] },
  );
  const formatPath = `${WORKSPACE}/src/utils/format.ts`;
  const streamId = `call_file_write_${nextCall++}`;
  for (let end = 40; end < FORMAT_TS.length + 40; end += 40) {
    await context.pause(20);
    yield { type: "code_stream", id: streamId, name: "file_write", code: FORMAT_TS.slice(0, end), language: "typescript", path: formatPath };
  }
  yield { type: "tool_start", id: streamId, name: "file_write", args: { path: formatPath, content: FORMAT_TS } };
  await context.pause(30);
  yield {
    type: "tool_end",
    id: streamId,
    name: "file_write",
    args: { path: formatPath },
    result: "已写入 src/utils/format.ts",
    diff: newFileDiff("src/utils/format.ts", FORMAT_TS),
    is_error: false,
    files: [formatPath],
  };
  yield* call(context, "code_run", { code: "npm test", language: "bash", cwd: WORKSPACE }, FAILED_TEST_OUTPUT, {
    is_error: true,
    chunks: ["> vitest run\n", " FAIL  src/utils/format.test.ts\n"],
  });
  yield* call(context, "code_run", { code: "npm run build", language: "bash", timeout: 120 }, LONG_LOG, { chunks: [LONG_LOG] });
  yield* text(context, "改动已完成，测试里还有一个日期补零的问题需要处理。");
}

/** A file write whose diff is 30 lines long. */
async function* longDiff(context: AgentContext): AsyncGenerator<AgentEvent> {
  const content = Array.from({ length: 30 }, (_, i) => `export const line${i + 1} = ${i + 1};`).join("\n") + "\n";
  const path = `${WORKSPACE}/src/lines.ts`;
  yield* text(context, "写一个较长的文件。");
  yield* call(context, "file_write", { path, content }, "已写入 src/lines.ts", {
    diff: newFileDiff("src/lines.ts", content),
    files: [path],
  });
  yield* text(context, "完成。");
}

/** No model provider is set up. */
async function* noProvider(): AsyncGenerator<AgentEvent> {
  yield { type: "no_provider" };
}

export const TOOL_SCENARIOS: ReadonlyArray<readonly [RegExp, () => Scenario]> = [
  [/#tools\b/, () => toolTour],
  [/#diff-long\b/, () => longDiff],
  [/#no-provider\b/, () => noProvider],
];
