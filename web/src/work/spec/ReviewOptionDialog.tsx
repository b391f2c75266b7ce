import { Button } from "../../shared/Button";
import { Dialog, DialogContent, DialogFooter, DialogHeader } from "../../shared/Dialog";
import type { ReviewChoice } from "./reviewBundle";
import { SpecMarkdownPreview } from "./SpecMarkdownPreview";

export interface ReviewOptionDialogProps {
  choice: ReviewChoice;
  active: boolean;
  confirmed: boolean;
  onChoose: () => void;
  onClose: () => void;
}

function subtitleOf({ review }: ReviewChoice): string {
  const name = review.label || review.model || "Review";
  return review.duration_ms === null ? name : `${name} · ${(review.duration_ms / 1000).toFixed(1)}s`;
}

/** One proposed option in full, with the way to choose it. */
export function ReviewOptionDialog({ choice, active, confirmed, onChoose, onClose }: ReviewOptionDialogProps) {
  return (
    <Dialog open onOpenChange={(next) => !next && onClose()}>
      <DialogContent className="max-w-[48rem]">
        <DialogHeader title={choice.option.title || "Review 方案"} description={subtitleOf(choice)} />
        <div className="max-h-[65vh] overflow-y-auto px-5 py-3">
          <SpecMarkdownPreview text={choice.preview} />
        </div>
        <DialogFooter className="justify-between">
          <span className="text-[11px] text-ink-4">仅展示最终结论与执行内容</span>
          {!confirmed && (
            <Button size="sm" variant="primary" onClick={onChoose}>
              {active ? "已选择" : "选择此方案"}
            </Button>
          )}
        </DialogFooter>
      </DialogContent>
    </Dialog>
  );
}
