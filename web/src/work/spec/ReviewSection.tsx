import { Loader2, SearchCheck } from "lucide-react";
import { Button } from "../../shared/Button";
import { Select } from "../../shared/Select";
import type { SelectOption } from "../../shared/selectModel";

export const REVIEWERS = ["codex-appserver", "claude-cli"];

/** The reviewer back ends with their availability, taken from the execution back ends. */
export const reviewerOptions = (backends: readonly SelectOption[]) => backends.filter((option) => REVIEWERS.includes(option.value));

export const isAvailableReviewer = (backends: readonly SelectOption[], backend: string) =>
  reviewerOptions(backends).some((option) => option.value === backend && !option.disabled);

export interface ReviewSectionProps {
  backends: readonly SelectOption[];
  backend: string;
  reviewing: boolean;
  onBackend: (backend: string) => void;
  onStart: () => void;
}

/** "发起 Review": a command-line agent checks the project and the spec read-only. */
export function ReviewSection({ backends, backend, reviewing, onBackend, onStart }: ReviewSectionProps) {
  const options = reviewerOptions(backends);
  const usable = isAvailableReviewer(backends, backend);
  const none = options.every((option) => option.disabled);
  return (
    <section className="flex flex-col gap-2 rounded-md border border-border p-3" data-review-section>
      <h2 className="text-[13px] font-semibold text-ink">发起 Review</h2>
      <p className="text-[12px] text-ink-3">使用 CLI 只读检查项目与 Spec，不调用模型供应商配置。</p>
      <div className="flex items-center gap-2">
        <Select aria-label="评审环境" placeholder="选择评审 CLI" value={usable ? backend : ""} options={options} onValueChange={onBackend} />
        <Button size="sm" variant="primary" disabled={!usable || reviewing} onClick={onStart}>
          {reviewing ? <Loader2 aria-hidden size={12} className="animate-spin" /> : <SearchCheck aria-hidden size={12} />}
          {reviewing ? "Review 中" : "开始 Review"}
        </Button>
      </div>
      {none && <p className="text-[12px] text-err">请先安装并启用 Codex 或 Claude Code CLI</p>}
    </section>
  );
}
