import { useMemo } from "react";
import { DOT_GRID, dotOpacity, phaseDelay, type DotState } from "./thinkingDots";

export interface ThinkingIndicatorProps {
  /** Nothing received yet. */
  processing: boolean;
}

/** The dot-matrix glyph and label shown while the agent works. */
export function ThinkingIndicator({ processing }: ThinkingIndicatorProps) {
  const state: DotState = processing ? "waiting" : "thinking";
  const delay = useMemo(() => phaseDelay(Date.now()), []);
  const cells = [];
  for (let r = 0; r < DOT_GRID; r++) {
    for (let c = 0; c < DOT_GRID; c++) {
      cells.push(
        <span
          key={`${r}-${c}`}
          className="h-[3px] w-[3px] rounded-full bg-accent korvel-dot-pulse"
          style={{ opacity: dotOpacity(state, r, c), animationDelay: delay }}
        />,
      );
    }
  }
  return (
    <div className="flex items-center gap-2 py-2 text-[13px] text-ink-3" data-thinking-indicator="">
      <span role="img" aria-label={processing ? "正在处理" : "正在思考"} className="grid grid-cols-5 gap-[2px]">
        {cells}
      </span>
      <span className="korvel-shimmer">{processing ? "正在处理" : "思考中"}</span>
    </div>
  );
}
