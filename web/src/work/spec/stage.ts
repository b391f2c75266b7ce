// Where an "agent" requirement stands in its spec, review and execution workflow.
import type { ReviewBundle } from "./reviewBundle";

const STATUS_ENDS: Record<string, string> = { done: "completed", failed: "failed", cancelled: "cancelled" };

/** The stage as the page reads it: once approved or running, the requirement's status decides. */
export function effectiveStage(kind: unknown, stage: string, status: string): string {
  if (kind === "agent" && (stage === "approved" || stage === "running")) return STATUS_ENDS[status] ?? stage;
  return stage;
}

export const END_STAGES = ["completed", "failed", "cancelled"];
const DECIDED_STAGES = ["approved", "running", ...END_STAGES];

/** The spec can be (re)generated until a review is waiting for a choice or the plan is decided. */
export const offersSpec = (stage: string) => stage !== "review_ready" && !DECIDED_STAGES.includes(stage);

/** A review can be started once a spec exists, until one is waiting or the plan is decided. */
export const offersReview = (stage: string, specPath: string) => specPath !== "" && offersSpec(stage);

/** A choice is confirmed once the plan is decided and the bundle holds it. */
export const isConfirmed = (stage: string, bundle: ReviewBundle) => DECIDED_STAGES.includes(stage) && bundle.selection !== null;

export type BannerTone = "success" | "error" | "muted" | "active";

export interface StageBanner {
  label: string;
  detail: string;
  tone: BannerTone;
  spinner: boolean;
}

const banner = (label: string, detail: string, tone: BannerTone, spinner = false): StageBanner => ({ label, detail, tone, spinner });

/** The banner row for a stage: the first matching row decides. */
export function stageBanner(stage: string, bundle: ReviewBundle): StageBanner {
  if (stage === "completed") return banner("已完成", "当前版本已经交付", "success");
  if (stage === "failed") return banner("执行失败", "可以调整要求后继续", "error");
  if (stage === "cancelled") return banner("已取消", "可以从当前进度继续", "muted");
  if (stage === "running") return banner("正在执行", "Agent 正在修改和验证文件", "active", true);
  if (stage === "approved") return banner("方案已确认", "可以开始执行", "active");
  if ((bundle.reviews.length > 0 && bundle.selection === null) || stage === "review_ready") {
    return banner("等待选择方案", "查看 Review 后确认执行方向", "active");
  }
  if (stage === "reviewing") return banner("Review 中", "正在生成可执行方案", "active", true);
  if (stage === "spec_ready") return banner("Spec 已就绪", "下一步发起 Review", "muted");
  if (stage === "spec_generating") return banner("正在整理 Spec", "正在把需求整理为执行文档", "active", true);
  return banner("等待整理 Spec", "先明确任务范围和验收标准", "muted");
}
