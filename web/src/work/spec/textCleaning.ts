// What the agent-written texts (specs, reviews) are reduced to before they are shown or sent to
// the agent: no reasoning blocks, no conversational preambles, no role-prefixed lines.

const REASONING_TAGS = "(?:think|thinking|analysis|reasoning)";
const REASONING_OPENING = new RegExp(`<${REASONING_TAGS}>`, "gi");
const REASONING_CLOSING = new RegExp(`</${REASONING_TAGS}>`, "gi");
const END_OR_NEXT_HEADING = "(?=^#{1,6} |(?![\\s\\S]))";
const OPEN_REASONING = new RegExp(`<${REASONING_TAGS}>[\\s\\S]*?${END_OR_NEXT_HEADING}`, "gim");
const REASONING_SECTION = new RegExp(
  `^#{1,6} (?:思考过程|推理过程|analysis|chain of thought)[ \\t]*$[\\s\\S]*?${END_OR_NEXT_HEADING}`,
  "gim",
);

/**
 * The text without its closed reasoning blocks, each from an opening tag to the next closing
 * one. Read in one pass: once an opening tag has no closing one after it, no later one has.
 */
function withoutClosedReasoning(text: string): string {
  let out = "";
  let at = 0;
  REASONING_OPENING.lastIndex = 0;
  for (let opening = REASONING_OPENING.exec(text); opening; opening = REASONING_OPENING.exec(text)) {
    REASONING_CLOSING.lastIndex = opening.index + opening[0].length;
    const closing = REASONING_CLOSING.exec(text);
    if (!closing) break;
    out += text.slice(at, opening.index);
    at = REASONING_OPENING.lastIndex = closing.index + closing[0].length;
  }
  return out + text.slice(at);
}

/** Removes reasoning blocks (closed or left open) and reasoning sections; trimmed. */
export function removeReasoning(text: string): string {
  return withoutClosedReasoning(text).replace(OPEN_REASONING, "").replace(REASONING_SECTION, "").trim();
}

const PREAMBLE =
  /^(?:好的[，,。\s]|(?:我们|我)(?:被要求|需要|得先|先要|先来|来|将|会)|让我|先理解|接下来(?:我|我们)|这个任务要求|用户(?:给出|提供|粘贴|希望|要求)|(?:we|i)\s+(?:need|should|must|have to|will)|let(?:'s| us)|the user (?:asks|asked|provided|wants))/i;
const LEADING_MARKS = /^[-*>#0-9.()\s]+/;
const SPACE_BETWEEN_CJK = /([\u3400-\u9fff])\s+(?=[\u3400-\u9fff])/g;

/** The text without its leading list, quote, heading and numbering marks, trimmed. */
const withoutLeadingMarks = (text: string) => text.replace(LEADING_MARKS, "").trim();

/** Whether a paragraph is the agent talking about the task rather than the result. */
export function isPreamble(paragraph: string): boolean {
  return PREAMBLE.test(withoutLeadingMarks(paragraph).replace(SPACE_BETWEEN_CJK, "$1"));
}

/** The text's paragraphs (split at blank lines), trimmed, empty ones left out. */
export const paragraphsOf = (text: string): string[] =>
  text
    .split(/\n{2,}/)
    .map((p) => p.trim())
    .filter((p) => p !== "");

export const joinParagraphs = (paragraphs: readonly string[]) => paragraphs.join("\n\n");

const FENCED_CODE = /```[\s\S]*?```/g;
const REASONING_LABEL_LINE = /^[ \t]*(?:思考|分析|推理|thought|thoughts|analysis|reasoning)[ \t]*[:：].*(?:\n|$)/gim;

/** A review's text as it is shown: no reasoning, code, reasoning-labelled lines or preambles. */
export function cleanReviewText(text: string): string {
  const stripped = removeReasoning(text).replace(FENCED_CODE, "").replace(REASONING_LABEL_LINE, "");
  return joinParagraphs(paragraphsOf(stripped).filter((p) => !isPreamble(p))).trim();
}

const ROLE_LINE = /^(?:System|User|Assistant|Human|AI|模型|用户|助手)[ \t]*[:：].*(?:\n|$)/gim;
const RULE_LINE = /^[-*]{3,}[ \t]*(?:\n|$)/gm;
const TOP_HEADING = /^# \S/m;
const TOP_HEADING_ALL = /^# \S/gm;
const NUMBERED_SECTION =
  /^#{2,3}\s*(?:1[0-1]?|[1-9])[.\s、]?\s*(?:背景|目标|范围|用户|流程|功能|数据|接口|技术|异常|边界|验收|测试|交付)/m;
const SECOND_HEADING_AFTER_START = /\n## /;
const HEADING_START = /^#{1,6} /;
const LIST_LINE = /^(?:[-*+] |\d+[.)] )/m;

/** The sections that start at each level-1 heading, up to the next one or the end. */
function topSections(text: string): string[] {
  const starts = [...text.matchAll(TOP_HEADING_ALL)].map((m) => m.index ?? 0);
  return starts.map((start, i) => text.slice(start, starts[i + 1] ?? text.length));
}

/** The last version of the document: the last titled section that has numbered parts, else the last. */
function lastVersion(text: string): string {
  if (TOP_HEADING.test(text)) {
    const sections = topSections(text);
    return [...sections].reverse().find((s) => NUMBERED_SECTION.test(s)) ?? sections.at(-1) ?? text;
  }
  const found = SECOND_HEADING_AFTER_START.exec(text);
  if (!found) return text;
  const cut = found.index + 1;
  const before = text.slice(0, cut).trim();
  const keepBefore = before !== "" && !PREAMBLE.test(withoutLeadingMarks(before));
  return `${keepBefore ? `${before}\n\n` : ""}${text.slice(cut)}`;
}

/** A spec as it is shown and sent to the agent: its last version without reasoning, roles or chatter. */
export function cleanSpec(text: string): string {
  const withoutReasoning = removeReasoning(text);
  if (withoutReasoning === "") return "";
  const body = withoutReasoning.replace(ROLE_LINE, "").replace(RULE_LINE, "").trim();
  const kept = paragraphsOf(lastVersion(body)).filter((p) => HEADING_START.test(p) || LIST_LINE.test(p) || !isPreamble(p));
  return joinParagraphs(kept).trim();
}
