import { cn } from "../../shared/cn";
import { statusLabel, statusTone, type StatusTone } from "./traceFormats";

const TONE_CLASS: Record<StatusTone, string> = { warn: "bg-warn", err: "bg-err", ok: "bg-ok" };

/** A small dot in the status colour; `title` names the status. */
export function StatusDot({ status, labelled = false }: { status: string; labelled?: boolean }) {
  return (
    <span
      className={cn("inline-block h-1.5 w-1.5 shrink-0 rounded-full", TONE_CLASS[statusTone(status)])}
      title={labelled ? statusLabel(status) : undefined}
      data-status={status}
    />
  );
}
