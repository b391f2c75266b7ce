import { Timer } from "lucide-react";
import { useEffect, useState } from "react";
import { cn } from "../../shared/cn";
import { formatRunTime } from "./runClock";

/** How long the current run has taken; ticks every second while it runs. */
export function RunClockBadge({ start, end }: { start: number | null; end: number | null }) {
  const running = start !== null && end === null;
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    if (!running) return;
    setNow(Date.now());
    const timer = window.setInterval(() => setNow(Date.now()), 1000);
    return () => window.clearInterval(timer);
  }, [running, start]);
  if (start === null) return null;
  return (
    <span
      data-run-clock={running ? "running" : "ended"}
      title={running ? "本次运行已耗时" : "本次运行总耗时"}
      className={cn("inline-flex items-center gap-1 rounded-full bg-bg-hover px-2 py-0.5 text-[11px] tabular-nums text-ink-3", running && "animate-pulse text-accent")}
    >
      <Timer aria-hidden size={11} />
      {formatRunTime((end ?? now) - start)}
    </span>
  );
}
