import { ChevronRight } from "lucide-react";
import { useMemo } from "react";
import { cn } from "../../shared/cn";
import { PhaseLine } from "./PhaseLine";
import { StatusDot } from "./StatusDot";
import { TechnicalStep } from "./TechnicalStep";
import { formatDuration, statusLabel } from "./traceFormats";
import type { TraceRun } from "./traceRecord";
import type { TraceView } from "./useSessionTrace";
import { buildUserPhases, type Phase } from "./userPhases";

const HEADLINES: Record<string, string> = { running: "正在执行", error: "执行遇到问题", cancelled: "任务已取消" };

interface PhasedRun {
  run: TraceRun;
  number: number;
  phases: Phase[];
}

function summaryLine(runs: readonly PhasedRun[], running: boolean): string {
  const phases = runs.flatMap((run) => run.phases);
  const tools = phases.reduce((sum, phase) => sum + phase.toolCount, 0);
  const longest = phases.reduce<Phase | null>(
    (best, phase) => (phase.durationMs !== null && (best === null || phase.durationMs > (best.durationMs ?? 0)) ? phase : best),
    null,
  );
  return (
    `${running ? "已进行" : "完成"} ${phases.length} 个阶段` +
    (tools > 0 ? `，调用 ${tools} 次工具` : "") +
    (longest ? ` · 主要耗时：${longest.label} ${formatDuration(longest.durationMs)}` : "")
  );
}

function RunRow({ entry, view, open, onToggle }: { entry: PhasedRun; view: TraceView; open: boolean; onToggle(): void }) {
  const { run, number, phases } = entry;
  const duration = formatDuration(run.durationMs);
  return (
    <li className="border-b border-border-hairline last:border-b-0" data-run={run.runId}>
      <button
        type="button"
        className="flex w-full items-center gap-2 px-1 py-2 text-left text-[13px] hover:bg-bg-hover"
        aria-expanded={open}
        aria-label={`第 ${number} 轮，${run.steps.length} 步，${statusLabel(run.status)}，耗时 ${duration}`}
        onClick={onToggle}
      >
        <ChevronRight size={14} className={cn("text-ink-4 transition-transform motion-reduce:transition-none", open && "rotate-90")} />
        <StatusDot status={run.status} />
        <span className="font-medium text-ink-2">第 {number} 轮</span>
        <span className="text-[12px] text-ink-4">{view === "plain" ? `${phases.length} 个阶段` : `${run.steps.length} 步`}</span>
        <span className="ml-auto font-mono text-[12px] tabular-nums text-ink-4">{duration}</span>
      </button>
      {open && (
        <ol className="pb-2 pl-6 pr-1">
          {view === "plain"
            ? phases.map((phase, index) => <PhaseLine key={phase.key} phase={phase} index={index + 1} />)
            : run.steps.map((step, index) => <TechnicalStep key={`${step.step}-${index}`} step={step} />)}
        </ol>
      )}
    </li>
  );
}

interface TraceRunsProps {
  runs: readonly TraceRun[];
  view: TraceView;
  expanded: ReadonlySet<string>;
  onToggleRun(runId: string): void;
  onView(view: TraceView): void;
}

/** The runs newest first under a head that tells how the newest one went. */
export function TraceRuns({ runs, view, expanded, onToggleRun, onView }: TraceRunsProps) {
  const phased = useMemo(
    () => runs.map((run, index) => ({ run, number: index + 1, phases: buildUserPhases(run.steps) })).reverse(),
    [runs],
  );
  const newest = phased[0]!.run;
  return (
    <section className="px-3" aria-label="任务记录">
      <div className="flex items-start gap-2 pb-2">
        <div className="min-w-0 flex-1">
          <h3 className="text-[13.5px] font-medium text-ink">{HEADLINES[newest.status] ?? "执行完成"}</h3>
          <p className="text-[12px] text-ink-4">{summaryLine(phased, newest.status === "running")}</p>
        </div>
        <button
          type="button"
          className="shrink-0 rounded-md border border-border px-2 py-0.5 text-[12px] text-ink-3 hover:bg-bg-hover"
          onClick={() => onView(view === "plain" ? "technical" : "plain")}
        >
          {view === "plain" ? "查看技术详情" : "返回任务过程"}
        </button>
      </div>
      <ol>
        {phased.map((entry) => (
          <RunRow key={entry.run.runId} entry={entry} view={view} open={expanded.has(entry.run.runId)} onToggle={() => onToggleRun(entry.run.runId)} />
        ))}
      </ol>
    </section>
  );
}
