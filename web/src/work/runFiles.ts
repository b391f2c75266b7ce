// What the file changes dialog shows of a run: its final answer, its usage figures and the
// kind of each diff line.
import { isRecord } from "../api/json";
import { mergeTexts, text, type WorkEvent } from "./runEvents";

export const ANSWER_LIMIT = 50_000;
export const HIGHLIGHT_LIMIT = 30_000;

/** A text whose code fences are unbalanced gets the closing fence it lacks. */
export function closeOpenFence(answer: string): string {
  const fences = answer.split("\n").filter((line) => line.startsWith("```")).length;
  return fences % 2 === 1 ? `${answer}\n\`\`\`` : answer;
}

/** The run's last agent message (cut when very long), followed by its error messages. */
export function finalAnswer(events: readonly WorkEvent[]): string {
  const texts = mergeTexts(events)
    .filter((e) => e.type === "work_codex_text")
    .map((e) => text(e.content).trim())
    .filter((t) => t !== "");
  const last = texts.at(-1);
  const parts: string[] = [];
  if (last !== undefined) {
    parts.push(
      last.length > ANSWER_LIMIT
        ? `${last.slice(0, ANSWER_LIMIT)}\n\n…（结果过长，已截断前 ${ANSWER_LIMIT.toLocaleString()} 字符）`
        : last,
    );
  }
  for (const event of events) {
    const message = event.type === "work_codex_error" ? text(event.msg) : "";
    if (message.trim() !== "") parts.push(`⚠ ${message}`);
  }
  return parts.join("\n\n");
}

const usageNumber = (usage: Record<string, unknown>, key: string) => {
  const value = usage[key];
  return typeof value === "number" && Number.isFinite(value) ? value : null;
};

function usageOf(json: string): Record<string, unknown> {
  try {
    const parsed: unknown = JSON.parse(json);
    return isRecord(parsed) ? parsed : {};
  } catch {
    return {};
  }
}

const count = (n: number) => n.toLocaleString("en-US");

/** The usage figures of a run's `usage_json`, in display order; unreadable text gives none. */
export function usageFigures(json: string): Array<[string, string]> {
  const usage = usageOf(json);
  const input = usageNumber(usage, "input_tokens");
  const cached = usageNumber(usage, "cached_input_tokens");
  const output = usageNumber(usage, "output_tokens");
  const cost = usageNumber(usage, "cost_usd");
  const turns = usageNumber(usage, "num_turns");
  const duration = usageNumber(usage, "duration_ms");
  const figures: Array<[string, string]> = [];
  const tokens = (input ?? 0) + (output ?? 0);
  if ((input !== null || output !== null) && tokens !== 0) figures.push(["Tokens", count(tokens)]);
  if (input !== null) figures.push(["输入", count(input - (cached ?? 0))]);
  if (cached !== null && cached > 0) figures.push(["缓存", count(cached)]);
  if (output !== null) figures.push(["输出", count(output)]);
  if (cost !== null) figures.push(["费用", `$${cost.toFixed(4)}`]);
  if (turns !== null) figures.push(["轮次", count(turns)]);
  if (duration !== null) figures.push(["耗时", `${(duration / 1000).toFixed(1)}s`]);
  return figures;
}

export type DiffLineKind = "meta" | "add" | "del" | "context";

const META_PREFIXES = ["@@", "diff ", "index ", "+++", "---"];

export function diffLineKind(line: string): DiffLineKind {
  if (META_PREFIXES.some((prefix) => line.startsWith(prefix))) return "meta";
  if (line.startsWith("+")) return "add";
  return line.startsWith("-") ? "del" : "context";
}
