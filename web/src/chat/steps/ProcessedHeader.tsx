import { ChevronDown } from "lucide-react";
import { useEffect, useState } from "react";
import { cn } from "../../shared/cn";
import type { StepItem } from "../model/displayItems";
import { liveElapsed, processedTitle } from "./activity";

export interface ProcessedHeaderProps {
  elapsedMs: number;
  startedAt: number | null;
  live: boolean;
  turnCount: number;
  currentActivity: StepItem | null;
  open: boolean;
  onToggle: () => void;
}

/** Refreshes every second while `live`. */
function useNow(live: boolean): number {
  const [now, setNow] = useState(Date.now);
  useEffect(() => {
    if (!live) return;
    setNow(Date.now());
    const timer = setInterval(() => setNow(Date.now()), 1000);
    return () => clearInterval(timer);
  }, [live]);
  return now;
}

function StreamingGlyph() {
  return (
    <span aria-hidden className="grid shrink-0 grid-cols-3 gap-[1.5px]">
      {Array.from({ length: 9 }, (_, index) => (
        <span key={index} className="h-[3px] w-[3px] animate-pulse rounded-full bg-accent" style={{ animationDelay: `${(index % 4) * 150}ms` }} />
      ))}
    </span>
  );
}

/** The toggle above an answer's steps: what it is doing and for how long, or how long it took. */
export function ProcessedHeader({ elapsedMs, startedAt, live, turnCount, currentActivity, open, onToggle }: ProcessedHeaderProps) {
  const now = useNow(live);
  const elapsed = live ? liveElapsed(elapsedMs, startedAt, now) : elapsedMs;
  const title = processedTitle({ live, elapsedMs: elapsed, activity: currentActivity, turnCount });
  return (
    <button
      type="button"
      aria-expanded={open}
      onClick={onToggle}
      data-processed-header=""
      className="my-1 flex max-w-full items-center gap-1.5 rounded-sm px-1 py-0.5 text-left text-[12.5px] text-ink-3 hover:bg-bg-hover"
    >
      {live && <StreamingGlyph />}
      <span className="min-w-0 truncate">{title}</span>
      <ChevronDown aria-hidden size={12} className={cn("shrink-0 text-ink-4 transition-transform duration-200", open && "rotate-180")} />
    </button>
  );
}
