import { describe, expect, it } from "vitest";
import { approvedPlanText, optionPreviewText, parseReviewBundle, reviewChoices, splitChoiceKey, type ReviewOption, type ReviewResult } from "./reviewBundle";

const option = (fields: Partial<ReviewOption>): ReviewOption => ({
  id: "a",
  title: "方案 A",
  summary: "",
  changes: [],
  tradeoffs: [],
  recommended: false,
  ...fields,
});
const result = (fields: Partial<ReviewResult>): ReviewResult => ({ verdict: "ok", summary: "", risks: [], options: [], recommendation: "", ...fields });

describe("review bundle", () => {
  it("empty content has no reviews", () => expect(parseReviewBundle("  ", "m")).toEqual({ reviews: [], selection: null }));

  it("the current object keeps its reviews and selection", () => {
    const content = JSON.stringify({
      version: 2,
      reviews: [{ id: "r1", label: "Codex", status: "done", duration_ms: 1500, result: { options: [{ id: "o1", title: "T" }], recommendation: "o1" } }],
      selection: { review_id: "r1", option_id: "o1", option: { id: "o1", title: "T" } },
    });
    const bundle = parseReviewBundle(content, "");
    expect(bundle.selection).toMatchObject({ review_id: "r1", option_id: "o1", option: { title: "T" } });
    expect(reviewChoices(bundle).map((c) => [c.key, c.recommended])).toEqual([["r1@@o1", true]]);
    expect(parseReviewBundle(JSON.stringify({ reviews: [] }), "").selection).toBeNull();
  });

  it("an older list keeps failed entries failed and gives done entries the fall-back option", () => {
    const content = JSON.stringify([
      { provider_id: "codex", model: "gpt", content: "好的，我来看。\n\n可以执行。" },
      { status: "failed", error: "超时", duration_ms: "x" },
      { label: "自定义" },
    ]);
    const { reviews, selection } = parseReviewBundle(content, "");
    expect(selection).toBeNull();
    expect(reviews.map((r) => [r.id, r.label, r.status, r.duration_ms])).toEqual([
      ["codex::gpt", "gpt", "done", 0],
      ["legacy::1", "旧版 Review", "failed", 0],
      ["legacy::2", "自定义", "done", 0],
    ]);
    expect(reviews[0]?.result?.summary).toBe("可以执行。");
    expect(reviews[2]?.result?.summary).toBe("Review 已完成。");
    const choices = reviewChoices({ reviews, selection });
    expect(choices.map((c) => [c.key, c.option.title, c.recommended])).toEqual([
      ["codex::gpt@@execute-current-spec", "按当前 Spec 执行", true],
      ["legacy::2@@execute-current-spec", "按当前 Spec 执行", true],
    ]);
  });

  it.each([
    ["plain text", "审查意见：可以。", "m1", "legacy::m1", "m1", "审查意见：可以。"],
    ["other JSON without a model", '{"text": 1}', "", "legacy::review", "旧版 Review", '{"text": 1}'],
    ["nothing left after cleaning", "<think>x</think>", "", "legacy::review", "旧版 Review", "旧版 Review 未包含可展示的最终结论。"],
  ])("%s becomes one review", (_name, content, model, id, label, summary) => {
    const [review] = parseReviewBundle(content, model).reviews;
    expect([review?.id, review?.label, review?.status, review?.result?.summary]).toEqual([id, label, "done", summary]);
    expect(review?.result?.options.map((o) => [o.id, o.recommended])).toEqual([["execute-current-spec", true]]);
  });

  it.each([
    ["r1@@o1", { review_id: "r1", option_id: "o1" }],
    ["r1@@", null],
    ["@@o1", null],
    ["r1", null],
  ])("choice key %j splits into %j", (key, expected) => expect(splitChoiceKey(key)).toEqual(expected));
});

describe("texts built from an option", () => {
  it("the preview lists changes, risks (bold title, detail when given) and tradeoffs", () => {
    const chosen = option({ title: "拆分", summary: "好的，我来说明。\n\n拆成两步。", changes: ["改表单"], tradeoffs: ["慢一点"] });
    const text = optionPreviewText(chosen, result({ risks: [{ title: "回归", detail: "" }, { title: "样式", detail: "需检查" }] }));
    expect(text).toBe("# 拆分\n\n拆成两步。\n\n## 执行内容\n\n- 改表单\n\n## 风险与注意事项\n\n- **回归**\n- **样式**：需检查\n\n## 取舍\n\n- 慢一点");
  });

  it("the preview falls back to the result's summary, and to a placeholder when nothing is left", () => {
    expect(optionPreviewText(option({ title: "T" }), result({ summary: "总结" }))).toBe("# T\n\n总结");
    expect(optionPreviewText(option({ title: "让我想想" }), result({}))).toBe("# Review 结果\n\n没有可展示的最终结论。");
  });

  it("the approved plan names the option and its cleaned points; no blank line twice", () => {
    const chosen = option({ title: "拆分", summary: "", changes: ["改表单", "<think>x</think>"], tradeoffs: ["慢一点"] });
    expect(approvedPlanText({ reviews: [], selection: { review_id: "r", option_id: "a", option: chosen } })).toBe(
      "## 用户批准的执行方案\n方案：拆分\n\n执行要点：\n- 改表单\n\n已接受的取舍：\n- 慢一点\n\n严格按此方案执行；不要自行切换到其他 Review 方案。",
    );
    expect(approvedPlanText({ reviews: [], selection: null })).toBe("");
  });
});
