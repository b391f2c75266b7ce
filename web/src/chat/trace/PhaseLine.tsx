import { summariseFailure } from "../steps/failureSummary";
import { StatusDot } from "./StatusDot";
import { formatDuration } from "./traceFormats";
import type { Phase } from "./userPhases";

function detailOf(phase: Phase): string {
  if (phase.toolCount > 0) {
    return `${phase.toolCount} 次工具调用${phase.stepCount > 1 ? ` · ${phase.stepCount} 个步骤` : ""}`;
  }
  return phase.stepCount > 1 ? `${phase.stepCount} 次生成` : "整理回复";
}

/** One phase of the plain view: number, label, time, what it did and why it failed. */
export function PhaseLine({ phase, index }: { phase: Phase; index: number }) {
  return (
    <li className="flex gap-2 py-1.5" data-phase={phase.kind}>
      <StatusDot status={phase.status} labelled />
      <div className="min-w-0 flex-1">
        <div className="flex items-baseline gap-2 text-[12.5px]">
          <span className="text-ink-4">阶段 {index}</span>
          <span className="font-medium text-ink-2">{phase.label}</span>
          <span className="ml-auto font-mono tabular-nums text-ink-4">{formatDuration(phase.durationMs)}</span>
        </div>
        <p className="text-[12px] text-ink-4">{detailOf(phase)}</p>
        {phase.error !== "" && (
          <p className="mt-0.5 break-words text-[12px] text-err">
            <span className="mr-1 font-medium">失败原因</span>
            {summariseFailure(phase.error)}
          </p>
        )}
      </div>
    </li>
  );
}
