import { ChevronRight, FileText, Play } from "lucide-react";
import { useState } from "react";
import { Button } from "../../shared/Button";
import { cn } from "../../shared/cn";
import { choiceKey, reviewChoices, reviewLabel, type ReviewBundle } from "./reviewBundle";
import { ReviewOptionDialog } from "./ReviewOptionDialog";

export interface ReviewDecisionProps {
  bundle: ReviewBundle;
  confirmed: boolean;
  completed: boolean;
  chosenKey: string;
  busy: boolean;
  saving: boolean;
  onChoose: (key: string) => void;
  onApprove: () => void;
  onRunPlan: () => void;
}

/** The options the reviews propose: read one, choose it, confirm it, run it. */
export function ReviewDecision({ bundle, confirmed, completed, chosenKey, busy, saving, onChoose, onApprove, onRunPlan }: ReviewDecisionProps) {
  const [openKey, setOpenKey] = useState("");
  const choices = reviewChoices(bundle);
  const selectedKey = bundle.selection ? choiceKey(bundle.selection.review_id, bundle.selection.option_id) : "";
  const activeKey = selectedKey || chosenKey;
  const shown = confirmed ? choices.filter((c) => c.key === selectedKey) : choices;
  const open = choices.find((c) => c.key === openKey);
  const note = confirmed ? "方案已确认，可以开始执行。" : activeKey ? "确认后才会交给 Agent 执行。" : "打开方案阅读后选择其一。";
  return (
    <section className="flex flex-col gap-2" data-review-decision>
      <div className="flex items-center gap-2">
        <h2 className="text-[13px] font-semibold text-ink">{confirmed ? "已选方案" : "Review 方案"}</h2>
        <span className="text-[12px] text-ink-3">{confirmed ? "已确认" : choices.length}</span>
      </div>
      <ul className="flex flex-col rounded-md border border-border">
        {shown.map((choice) => (
          <li key={choice.key} className="border-b border-border-hairline last:border-b-0">
            <button
              type="button"
              data-choice={choice.key}
              aria-pressed={choice.key === activeKey}
              className="flex w-full items-center gap-2 px-3 py-2 text-left text-[12px] hover:bg-bg-hover"
              onClick={() => setOpenKey(choice.key)}
            >
              <span aria-hidden className={cn("h-3 w-3 shrink-0 rounded-full border border-accent", choice.key === activeKey && "bg-accent")} />
              <FileText aria-hidden size={13} className="shrink-0 text-ink-3" />
              <span className="truncate text-ink">{choice.option.title}</span>
              <span className="truncate text-ink-4">{reviewLabel(choice.review)}</span>
              {choice.recommended && <span className="rounded-xs bg-accent-soft px-1.5 text-[11px] text-accent">推荐</span>}
              <span className="flex-1" />
              <ChevronRight aria-hidden size={13} className="shrink-0 text-ink-4" />
            </button>
          </li>
        ))}
      </ul>
      {!completed && (
        <div className="flex items-center gap-2">
          <span className="flex-1 text-[12px] text-ink-3">{note}</span>
          {confirmed ? (
            <Button size="sm" variant="primary" disabled={!activeKey || busy} onClick={onRunPlan}>
              <Play aria-hidden size={12} />
              {busy ? "执行中" : "运行方案"}
            </Button>
          ) : (
            <Button size="sm" variant="primary" disabled={!chosenKey || saving} onClick={onApprove}>
              {saving ? "确认中" : "确认方案"}
            </Button>
          )}
        </div>
      )}
      {bundle.reviews
        .filter((review) => review.status === "failed")
        .map((review) => (
          <p key={review.id} data-review-error className="rounded-md border border-err/40 bg-err/10 px-3 py-2 text-[12px] text-err">
            {reviewLabel(review)}：{review.error || "Review 失败"}
          </p>
        ))}
      {open && (
        <ReviewOptionDialog
          choice={open}
          active={open.key === activeKey}
          confirmed={confirmed}
          onChoose={() => {
            onChoose(open.key);
            setOpenKey("");
          }}
          onClose={() => setOpenKey("")}
        />
      )}
    </section>
  );
}
