import { describe, expect, it } from "vitest";
import { multiAnswer } from "./QuestionCard";
import { ringFigures, spendFigures } from "./usageRing";

describe("ringFigures", () => {
  it.each([
    [{ used: 950, total: 1000 }, { percent: 95, tone: "error", label: "上下文占用 950 / 1k · 95%" }],
    [{ used: 650, total: 1000 }, { percent: 65, tone: "warning", label: "上下文占用 650 / 1k · 65%" }],
    [{ used: 1_234_567, total: 2_000_000 }, { percent: 62, tone: "neutral", label: "上下文占用 1.2M / 2M · 62%" }],
    [{ used: 5000, total: 0 }, { percent: 0, tone: "neutral", label: "上下文占用 5k" }],
    [{ used: 3000, total: 1000 }, { percent: 100, tone: "error", label: "上下文占用 3k / 1k · 100%" }],
  ])("%j", (usage, figures) => {
    expect(ringFigures(usage)).toEqual(figures);
  });
});

describe("spendFigures", () => {
  it.each([
    [{ used: 1, total: 2 }, null],
    [{ input_tokens: 100, output_tokens: 7, cache_hit: 30 }, { uncachedInput: 70, cacheHit: { hits: 30, share: 100 }, output: 7 }],
    [{ cache_hit: 25, cache_miss: 75 }, { uncachedInput: 75, cacheHit: { hits: 25, share: 25 }, output: null }],
  ])("%j", (usage, figures) => {
    expect(spendFigures(usage)).toEqual(figures);
  });
});

describe("multiAnswer", () => {
  it("sends the chosen options in list order, then the extra text", () => {
    expect(multiAnswer(["A", "B", "C"], new Set(["C", "A"]), "  自定义 ")).toBe("A、C、自定义");
  });
});
