// Answers that produce files for the viewers: an HTML chart written while the answer streams
// and then shown inline with a marker, and an answer that writes nine files.

import { chunksOf } from "./chunks";
import type { AgentEvent } from "./events";
import type { AgentContext, Scenario } from "./scenario";

const WORKSPACE = "/workspace/demo";
export const CHART_PATH = `${WORKSPACE}/charts/sales.html`;

const BARS = [42, 68, 55, 81, 73, 96];

export const CHART_HTML = [
  "<!doctype html>",
  '<html lang="zh-CN"><head><meta charset="utf-8"><title>季度销售</title>',
  "<style>body { margin: 0; font-family: var(--font-sans); color: var(--foreground); }",
  ".chart { position: relative; width: 1170px; background: var(--card); }",
  ".chart h1 { position: absolute; top: 24px; left: 32px; margin: 0; font-size: 28px; }",
  ".plot { height: 900px; display: flex; align-items: flex-end; gap: 40px; padding: 0 32px; }",
  ".bar { width: 120px; background: var(--viz-series-1); }</style>",
  "</head><body>",
  '<div class="chart"><h1>季度销售</h1><div class="plot">',
  ...BARS.map((value) => `<span class="bar" style="height: ${value * 8}px" title="${value}"></span>`),
  "</div></div>",
  "</body></html>",
].join("\n");

const NINE_FILES = [
  "README.md",
  "report.md",
  "data/sales.csv",
  "data/summary.json",
  "src/chart.py",
  "scripts/deploy.sh",
  "logs/build.log",
  "images/logo.svg",
  "media/intro.mp4",
].map((name) => `${WORKSPACE}/out/${name}`);

let nextCall = 1;

/** A file_write call; the content streams in growing pieces first when `pieces` is above 1. */
async function* writeFile(context: AgentContext, path: string, content: string, pieces = 1, hold = false): AsyncGenerator<AgentEvent> {
  const id = `call_file_write_${nextCall++}`;
  const chunks = chunksOf(content, Math.ceil(content.length / pieces));
  for (let end = 1; pieces > 1 && end <= chunks.length; end++) {
    await context.pause(30);
    yield { type: "code_stream", id, name: "file_write", code: chunks.slice(0, end).join(""), language: "html", path };
  }
  if (hold) await context.waitForReply();
  yield { type: "tool_start", id, name: "file_write", args: { path, content } };
  await context.pause(20);
  yield { type: "tool_end", id, name: "file_write", args: { path }, result: `已写入 ${path}`, is_error: false, files: [path] };
}

/**
 * Writes the chart (or the document that follows the tag in the message) while the answer
 * streams, then shows it inline. With `hold`, the write waits for a reply once the whole
 * document has streamed.
 */
function visualization(tag: RegExp, hold: boolean): Scenario {
  return async function* (context) {
    const given = context.message.replace(tag, "").trim();
    yield { type: "turn_start", num: 1 };
    yield { type: "text", content: "我来画一张季度销售图。" };
    yield* writeFile(context, CHART_PATH, given === "" ? CHART_HTML : given, 6, hold);
    yield { type: "turn_start", num: 2 };
    yield { type: "text", content: '图表如下：\n\n::codex-inline-vis{file="sales.html"}\n\n销售额逐季上升。' };
  };
}

async function* nineFiles(context: AgentContext): AsyncGenerator<AgentEvent> {
  yield { type: "text", content: "正在生成九个文件。" };
  for (const path of NINE_FILES) yield* writeFile(context, path, `${path}\n`);
  yield { type: "text", content: "\n\n九个文件都已写好。" };
}

export const FILE_SCENARIOS: ReadonlyArray<readonly [RegExp, () => Scenario]> = [
  [/#vis-hold\b/, () => visualization(/#vis-hold\b/, true)],
  [/#vis\b/, () => visualization(/#vis\b/, false)],
  [/#files-9\b/, () => nineFiles],
];
