import { cn } from "../../shared/cn";

/** Covers a visualization until its frame has loaded. */
export function VisualizationSkeleton({ label = "正在构建可视化", compact = false }: { label?: string; compact?: boolean }) {
  return (
    <div
      role="status"
      aria-label={label}
      className={cn("absolute inset-0 flex flex-col gap-3 bg-bg-elev", compact ? "p-3" : "p-6")}
      data-visualization-skeleton=""
    >
      <div className="h-3 w-40 animate-pulse rounded-xs bg-bg-sunk" />
      <div className={cn("w-full flex-1 animate-pulse rounded-md bg-bg-sunk", compact ? "max-h-24" : "")} />
      <span className="text-[12px] text-ink-4">{label}</span>
    </div>
  );
}
