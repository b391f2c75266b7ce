import { describe, expect, it } from "vitest";
import { effectiveStage, stageBanner } from "./stage";

const NONE = { reviews: [], selection: null };
const WAITING = { reviews: [{ id: "r", provider_id: "", model: "", label: "", status: "done", error: "", duration_ms: 0, result: null }], selection: null };

describe("stage", () => {
  it.each([
    ["agent", "approved", "done", "completed"],
    ["agent", "running", "failed", "failed"],
    ["agent", "running", "cancelled", "cancelled"],
    ["agent", "running", "running", "running"],
    ["agent", "review_ready", "done", "review_ready"],
    ["simple", "running", "done", "running"],
  ])("%s %s with status %s reads %s", (kind, stage, status, expected) => expect(effectiveStage(kind, stage, status)).toBe(expected));

  it.each([
    ["completed", NONE, "已完成", false],
    ["running", NONE, "正在执行", true],
    ["approved", WAITING, "方案已确认", false],
    ["reviewing", WAITING, "等待选择方案", false],
    ["review_ready", NONE, "等待选择方案", false],
    ["reviewing", NONE, "Review 中", true],
    ["spec_ready", NONE, "Spec 已就绪", false],
    ["spec_generating", NONE, "正在整理 Spec", true],
    ["", NONE, "等待整理 Spec", false],
  ])("%s banner", (stage, bundle, label, spinner) => expect(stageBanner(stage, bundle)).toMatchObject({ label, spinner }));
});
