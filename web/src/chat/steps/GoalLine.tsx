import { Target } from "lucide-react";

/** A note of the goal's progress. */
export function GoalLine({ text }: { text: string }) {
  return (
    <div className="flex items-center gap-1.5 px-1 py-0.5 text-[12.5px] text-ink-3" data-step-line="goal">
      <Target aria-hidden size={13} className="shrink-0 text-ink-4" />
      <span className="min-w-0">{text}</span>
    </div>
  );
}
