import { CheckCircle2, Circle, CircleSlash, Flag, Loader2, XCircle } from "lucide-react";
import { cn } from "../shared/cn";
import { RATING_LABELS, ratingOf, requirementStatusLabel } from "./labels";

const DOT_TONES: Record<string, string> = {
  running: "bg-accent animate-pulse",
  done: "bg-ok",
  completed: "bg-ok",
  failed: "bg-err",
};

/** The small dot before a requirement's title, coloured by its status. */
export function StatusDot({ status }: { status: string }) {
  return <span aria-hidden className={cn("inline-block h-2 w-2 shrink-0 rounded-full", DOT_TONES[status] ?? "bg-ink-4")} />;
}

export function StatusIcon({ status }: { status: string }) {
  if (status === "running") return <Loader2 aria-hidden size={13} className="animate-spin text-accent" />;
  if (status === "done" || status === "completed") return <CheckCircle2 aria-hidden size={13} className="text-ok" />;
  if (status === "failed") return <XCircle aria-hidden size={13} className="text-err" />;
  if (status === "cancelled") return <CircleSlash aria-hidden size={13} className="text-ink-4" />;
  return <Circle aria-hidden size={13} className="text-ink-4" />;
}

/** A status with its icon and label. */
export function StatusLabel({ status }: { status: string }) {
  return (
    <span className="inline-flex items-center gap-1 whitespace-nowrap" data-status={status}>
      <StatusIcon status={status} />
      {requirementStatusLabel(status)}
    </span>
  );
}

const FLAG_TONES = { low: "text-ink-4", normal: "text-ink-2", high: "text-warn", critical: "text-err" } as const;

export function PriorityFlag({ rating }: { rating: unknown }) {
  return <Flag aria-hidden size={12} className={cn("shrink-0", FLAG_TONES[ratingOf(rating)])} />;
}

/** A priority with its flag and label. */
export function PriorityLabel({ rating }: { rating: unknown }) {
  return (
    <span className="inline-flex items-center gap-1 whitespace-nowrap">
      <PriorityFlag rating={rating} />
      {RATING_LABELS[ratingOf(rating)]}
    </span>
  );
}
