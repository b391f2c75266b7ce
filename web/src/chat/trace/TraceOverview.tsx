import { cn } from "../../shared/cn";
import { formatDuration, formatRatio, formatSpeed } from "./traceFormats";
import type { Trace } from "./traceRecord";

/** The six figures of the whole conversation, the total time first. */
export function TraceOverview({ trace }: { trace: Trace }) {
  const summary = trace.summary;
  const tiles: Array<[string, string]> = [
    [trace.windowed ? "窗口耗时" : "总耗时", formatDuration(summary?.durationMs ?? null)],
    ["首字响应", formatDuration(summary?.ttftAvgMs ?? null)],
    ["输出速度", formatSpeed(summary?.decodeTokensPerSecond ?? null)],
    ["工具耗时", formatDuration(summary?.toolWallMs ?? null)],
    ["步骤", String(summary?.steps ?? 0)],
    ["缓存率", formatRatio(summary?.cacheReadRatio ?? null)],
  ];
  return (
    <dl className="grid grid-cols-3 gap-1.5 px-3 pb-3" aria-label="任务概览">
      {tiles.map(([label, value], index) => (
        <div key={label} className={cn("rounded-md border border-border-hairline px-2 py-1.5", index === 0 ? "bg-accent-soft" : "bg-bg-elev")}>
          <dt className="text-[11px] text-ink-4">{label}</dt>
          <dd className={cn("font-mono tabular-nums text-ink", index === 0 ? "text-[15px] font-semibold" : "text-[13px]")}>{value}</dd>
        </div>
      ))}
    </dl>
  );
}
