// One line that says why a step failed, taken from its output.

export const NO_ERROR_DETAIL = "未返回具体错误信息";
export const FAILURE_SUMMARY_CHARS = 240;

const ERROR_WORDS =
  /error|exception|failed|failure|fatal|denied|not found|timed out|time out|invalid|失败|错误|异常|拒绝|不存在|超时|无效/i;

// Terminal colour and cursor sequences.
const ANSI = /\u001b\[[0-9;?]*[ -/]*[@-~]/g;

const MESSAGE_FIELDS = ["error", "message", "detail", "stderr"] as const;

function messageOf(json: string): string | null {
  try {
    const value: unknown = JSON.parse(json);
    if (typeof value !== "object" || value === null || Array.isArray(value)) return null;
    for (const field of MESSAGE_FIELDS) {
      const text = (value as Record<string, unknown>)[field];
      if (typeof text === "string" && text.trim() !== "") return text;
    }
  } catch {
    // Not JSON: the lines are read instead.
  }
  return null;
}

/** The failure reason of an output, at most `max` characters. */
export function summariseFailure(text: string, max = FAILURE_SUMMARY_CHARS): string {
  if (text.trim() === "") return NO_ERROR_DETAIL;
  const brace = text.indexOf("{");
  const message = messageOf(text) ?? (brace > 0 ? messageOf(text.slice(brace)) : null) ?? text;
  const lines = message
    .replace(ANSI, "")
    .split(/\r?\n/)
    .map((line) => line.trim())
    .filter((line) => line !== "");
  const chosen = [...lines].reverse().find((line) => ERROR_WORDS.test(line)) ?? lines.at(-1) ?? "";
  const summary = chosen.replace(/\s+/g, " ");
  if (summary === "") return NO_ERROR_DETAIL;
  return summary.length > max ? `${summary.slice(0, max)}…` : summary;
}
