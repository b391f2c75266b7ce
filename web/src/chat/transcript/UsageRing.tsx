import { useRef, useState } from "react";
import { createPortal } from "react-dom";
import { cn } from "../../shared/cn";
import { compactNumber } from "../format/compactNumber";
import type { Usage } from "../model/types";
import { ringFigures, spendFigures, type RingTone } from "./usageRing";

const TONE_COLOUR: Record<RingTone, string> = { error: "var(--err)", warning: "var(--warn)", neutral: "var(--ink-3)" };
const TOOLTIP_DELAY_MS = 200;
const TOOLTIP_GAP_PX = 6;
const RADIUS = 5.5;
const CIRCUMFERENCE = 2 * Math.PI * RADIUS;

/** How full the context window was after this answer, with its token spend on hover. */
export function UsageRing({ usage }: { usage: Usage }) {
  const { percent, tone, label } = ringFigures(usage);
  const spend = spendFigures(usage);
  const ring = useRef<HTMLSpanElement>(null);
  // The tooltip's place on the page: it stands in the page body, since a message clips what it paints.
  const [shownAt, setShownAt] = useState<DOMRect | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  const show = () => {
    clearTimeout(timer.current);
    timer.current = setTimeout(() => setShownAt(ring.current?.getBoundingClientRect() ?? null), TOOLTIP_DELAY_MS);
  };
  const hide = () => {
    clearTimeout(timer.current);
    setShownAt(null);
  };
  return (
    <span
      ref={ring}
      className="inline-flex items-center gap-1 text-[11px] text-ink-4"
      aria-label={label}
      onMouseEnter={show}
      onMouseLeave={hide}
      onFocus={show}
      onBlur={hide}
      tabIndex={0}
    >
      <svg width="14" height="14" viewBox="0 0 14 14" aria-hidden="true">
        <circle cx="7" cy="7" r={RADIUS} fill="none" stroke="var(--border-strong)" strokeWidth="2" />
        <circle
          cx="7"
          cy="7"
          r={RADIUS}
          fill="none"
          stroke={TONE_COLOUR[tone]}
          strokeWidth="2"
          strokeDasharray={`${(CIRCUMFERENCE * percent) / 100} ${CIRCUMFERENCE}`}
          transform="rotate(-90 7 7)"
        />
      </svg>
      {compactNumber(usage.used ?? 0)}
      {shownAt &&
        createPortal(
          <span
            role="tooltip"
            className="fixed z-20 w-56 rounded-md border border-border bg-bg-modal p-2.5 text-[11.5px] text-ink-2 shadow-md"
            style={{ left: shownAt.left, bottom: window.innerHeight - shownAt.top + TOOLTIP_GAP_PX }}
          >
            <span className="block">{label}</span>
            <span className="mt-1.5 block h-1 overflow-hidden rounded-full bg-bg-sunk">
              <span className={cn("block h-full")} style={{ width: `${percent}%`, background: TONE_COLOUR[tone] }} />
            </span>
            {spend && (
              <span className="mt-2 block space-y-0.5">
                <span className="block text-ink-4">本条消费（各次请求合计）</span>
                {spend.uncachedInput !== null && <span className="block">未缓存输入 {compactNumber(spend.uncachedInput)}</span>}
                {spend.cacheHit && (
                  <span className="block">
                    缓存命中 {compactNumber(spend.cacheHit.hits)} · {spend.cacheHit.share}%
                  </span>
                )}
                {spend.output !== null && <span className="block">输出 {compactNumber(spend.output)}</span>}
              </span>
            )}
          </span>,
          document.body,
        )}
    </span>
  );
}
