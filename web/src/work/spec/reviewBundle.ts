// The stored review result of a requirement (`review_content`) in its current form and its two
// older ones, the choices it offers, and the texts built from an option.
import { isRecord } from "../../api/json";
import { cleanReviewText } from "./textCleaning";

export interface ReviewOption {
  id: string;
  title: string;
  summary: string;
  changes: string[];
  tradeoffs: string[];
  recommended: boolean;
}

export interface ReviewRisk {
  title: string;
  detail: string;
}

export interface ReviewResult {
  verdict: string;
  summary: string;
  risks: ReviewRisk[];
  options: ReviewOption[];
  recommendation: string;
}

export interface Review {
  id: string;
  provider_id: string;
  model: string;
  label: string;
  status: string;
  error: string;
  duration_ms: number | null;
  result: ReviewResult | null;
}

export interface ReviewSelection {
  review_id: string;
  option_id: string;
  option: ReviewOption | null;
}

export interface ReviewBundle {
  reviews: Review[];
  selection: ReviewSelection | null;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");
const texts = (value: unknown) => (Array.isArray(value) ? value.filter((v): v is string => typeof v === "string") : []);
const numberOrNull = (value: unknown) => (typeof value === "number" && Number.isFinite(value) ? value : null);
const records = (value: unknown) => (Array.isArray(value) ? value.filter(isRecord) : []);

const optionOf = (value: Record<string, unknown>): ReviewOption => ({
  id: text(value.id),
  title: text(value.title),
  summary: text(value.summary),
  changes: texts(value.changes),
  tradeoffs: texts(value.tradeoffs),
  recommended: value.recommended === true,
});

const resultOf = (value: unknown): ReviewResult | null =>
  isRecord(value)
    ? {
        verdict: text(value.verdict),
        summary: text(value.summary),
        risks: records(value.risks).map((r) => ({ title: text(r.title), detail: text(r.detail) })),
        options: records(value.options).map(optionOf),
        recommendation: text(value.recommendation),
      }
    : null;

const reviewOf = (value: Record<string, unknown>): Review => ({
  id: text(value.id),
  provider_id: text(value.provider_id),
  model: text(value.model),
  label: text(value.label),
  status: text(value.status),
  error: text(value.error),
  duration_ms: numberOrNull(value.duration_ms),
  result: resultOf(value.result),
});

const selectionOf = (value: unknown): ReviewSelection | null =>
  isRecord(value)
    ? { review_id: text(value.review_id), option_id: text(value.option_id), option: isRecord(value.option) ? optionOf(value.option) : null }
    : null;

export const FALLBACK_OPTION_ID = "execute-current-spec";

/** The result of an older review: its cleaned text as summary and the one option "按当前 Spec 执行". */
function legacyResult(content: string): ReviewResult {
  const summary = cleanReviewText(content || "Review 已完成。") || "旧版 Review 未包含可展示的最终结论。";
  return {
    verdict: "changes_needed",
    summary,
    risks: [],
    options: [{ id: FALLBACK_OPTION_ID, title: "按当前 Spec 执行", summary, changes: [], tradeoffs: [], recommended: true }],
    recommendation: FALLBACK_OPTION_ID,
  };
}

function legacyListReview(value: unknown, index: number): Review {
  const entry = isRecord(value) ? value : {};
  const model = text(entry.model);
  const failed = entry.status === "failed";
  return {
    id: `${text(entry.provider_id) || "legacy"}::${model || index}`,
    provider_id: text(entry.provider_id),
    model,
    label: text(entry.label) || model || "旧版 Review",
    status: failed ? "failed" : "done",
    error: text(entry.error),
    duration_ms: numberOrNull(entry.duration_ms) ?? 0,
    result: legacyResult(text(entry.content)),
  };
}

function parsedJson(content: string): unknown {
  try {
    return JSON.parse(content);
  } catch {
    return undefined;
  }
}

/** The review bundle that `review_content` holds (current object, older list, or plain text). */
export function parseReviewBundle(content: string, reviewModel: string): ReviewBundle {
  if (content.trim() === "") return { reviews: [], selection: null };
  const parsed = parsedJson(content);
  if (isRecord(parsed) && Array.isArray(parsed.reviews)) {
    return { reviews: records(parsed.reviews).map(reviewOf), selection: selectionOf(parsed.selection) };
  }
  if (Array.isArray(parsed)) return { reviews: parsed.map(legacyListReview), selection: null };
  return {
    reviews: [
      {
        id: `legacy::${reviewModel || "review"}`,
        provider_id: "",
        model: reviewModel,
        label: reviewModel || "旧版 Review",
        status: "done",
        error: "",
        duration_ms: 0,
        result: legacyResult(content),
      },
    ],
    selection: null,
  };
}

const KEY_SEPARATOR = "@@";

export const choiceKey = (reviewId: string, optionId: string) => `${reviewId}${KEY_SEPARATOR}${optionId}`;

/** The review and option ids of a choice key; null unless both are there. */
export function splitChoiceKey(key: string): { review_id: string; option_id: string } | null {
  const at = key.indexOf(KEY_SEPARATOR);
  if (at < 0) return null;
  const review_id = key.slice(0, at);
  const option_id = key.slice(at + KEY_SEPARATOR.length);
  return review_id && option_id ? { review_id, option_id } : null;
}

export interface ReviewChoice {
  key: string;
  review: Review;
  option: ReviewOption;
  recommended: boolean;
  preview: string;
}

const dashLines = (items: readonly string[]) => items.map((item) => `- ${item}`).join("\n");

/** The option as one document: title, summary, what it changes, the review's risks, its tradeoffs. */
export function optionPreviewText(option: ReviewOption, result: ReviewResult): string {
  const parts = [`# ${option.title}`, cleanReviewText(option.summary) || cleanReviewText(result.summary)];
  if (option.changes.length > 0) parts.push(`## 执行内容\n\n${dashLines(option.changes)}`);
  if (result.risks.length > 0) {
    const risks = result.risks.map((r) => `- **${r.title}**${r.detail ? `：${r.detail}` : ""}`);
    parts.push(`## 风险与注意事项\n\n${risks.join("\n")}`);
  }
  if (option.tradeoffs.length > 0) parts.push(`## 取舍\n\n${dashLines(option.tradeoffs)}`);
  return cleanReviewText(parts.join("\n\n")) || "# Review 结果\n\n没有可展示的最终结论。";
}

/** One choice per option of every finished review that has a result. */
export function reviewChoices(bundle: ReviewBundle): ReviewChoice[] {
  return bundle.reviews.flatMap((review) => {
    const result = review.result;
    if (review.status !== "done" || !result) return [];
    return result.options.map((option) => ({
      key: choiceKey(review.id, option.id),
      review,
      option,
      recommended: result.recommendation === option.id,
      preview: optionPreviewText(option, result),
    }));
  });
}

/** The approved option as instructions for the agent; empty without a selected option. */
export function approvedPlanText(bundle: ReviewBundle): string {
  const option = bundle.selection?.option;
  if (!option) return "";
  const cleanedItems = (items: readonly string[]) => items.map(cleanReviewText).filter((item) => item !== "").map((item) => `- ${item}`);
  const lines = ["## 用户批准的执行方案", `方案：${option.title}`, cleanReviewText(option.summary)];
  if (option.changes.length > 0) lines.push("", "执行要点：", ...cleanedItems(option.changes));
  if (option.tradeoffs.length > 0) lines.push("", "已接受的取舍：", ...cleanedItems(option.tradeoffs));
  lines.push("", "严格按此方案执行；不要自行切换到其他 Review 方案。");
  return lines
    .filter((line, i) => !(line === "" && lines[i - 1] === ""))
    .join("\n")
    .trim();
}

/** The label of a review: its label, else its model. */
export const reviewLabel = (review: Review) => review.label || review.model;
