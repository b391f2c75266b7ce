import { RefreshCw } from "lucide-react";
import { formatMoment } from "../../shared/formatMoment";
import { cn } from "../../shared/cn";

interface Bar {
  label: string;
  percent: number;
  resetsAt: number | null;
}

const WINDOW_LABELS: Record<string, string> = { session: "5 小时", weekly: "本周", monthly: "本月" };

function barColour(percent: number): string {
  if (percent >= 90) return "bg-red-500";
  if (percent >= 70) return "bg-amber-500";
  return "bg-accent";
}

function UsageBar({ bar }: { bar: Bar }) {
  const fill = Math.max(0, Math.min(100, bar.percent));
  return (
    <div data-usage-bar={bar.label}>
      <div className="flex justify-between text-[11px] text-ink-3">
        <span>
          {bar.label}已用 {bar.percent}%
        </span>
        {bar.resetsAt !== null && <span>{formatMoment(bar.resetsAt)} 重置</span>}
      </div>
      <div className="mt-1 h-1.5 overflow-hidden rounded-full bg-bg-sunk">
        <div data-fill={barColour(bar.percent)} className={cn("h-full rounded-full", barColour(bar.percent))} style={{ width: `${fill}%` }} />
      </div>
    </div>
  );
}

function timeOf(value: unknown): number | null {
  if (typeof value === "number" && Number.isFinite(value)) return value;
  if (typeof value === "string" && value) {
    const time = Date.parse(value);
    return Number.isNaN(time) ? null : time;
  }
  return null;
}

/** The bars of a usage answer: the window list, or the two fixed windows. */
export function usageBars(provider: string, usage: unknown): Bar[] {
  const answer = (usage ?? {}) as Record<string, unknown>;
  if (provider === "claude") {
    return (
      [
        ["5 小时", answer.five_hour],
        ["7 天", answer.seven_day],
      ] as const
    ).flatMap(([label, window]) => {
      if (typeof window !== "object" || window === null) return [];
      const { utilization, reset } = window as { utilization?: unknown; reset?: unknown };
      const seconds = Number(reset);
      return [
        {
          label,
          percent: Math.round(Number(utilization ?? 0) * 100),
          resetsAt: Number.isFinite(seconds) && seconds > 0 ? seconds * 1000 : null,
        },
      ];
    });
  }
  const windows = Array.isArray(answer.windows) ? answer.windows : [];
  return windows.map((window: { kind?: unknown; usedPercent?: unknown; resetsAt?: unknown }) => ({
    label: (typeof window.kind === "string" && (WINDOW_LABELS[window.kind] ?? window.kind)) || "额度",
    percent: Math.round(Number(window.usedPercent ?? 0)),
    resetsAt: timeOf(window.resetsAt),
  }));
}

export interface UsagePanelProps {
  provider: string;
  usage: unknown;
  loading: boolean;
  onRefresh: () => void;
}

/** The subscription's use of an account provider. */
export function UsagePanel({ provider, usage, loading, onRefresh }: UsagePanelProps) {
  const bars = usageBars(provider, usage);
  const plan = (usage as { plan?: unknown } | undefined)?.plan;
  if (provider === "claude" && bars.length === 0) {
    return (
      <button type="button" onClick={onRefresh} className="mt-3 text-[12px] text-accent">
        {loading ? "获取中…" : "刷新额度"}
      </button>
    );
  }
  return (
    <div data-usage-panel className="mt-3 rounded-md border border-border p-3">
      <div className="mb-2 flex items-center justify-between text-[12px] font-medium text-ink-2">
        <span>{provider !== "claude" && typeof plan === "string" && plan ? `订阅额度 · ${plan}` : "订阅额度"}</span>
        <button type="button" onClick={onRefresh} className="flex items-center gap-1 text-[11px] text-ink-3 hover:text-ink">
          {provider === "claude" ? (
            loading ? "获取中…" : "刷新"
          ) : (
            <>
              <RefreshCw aria-hidden size={11} className={cn(loading && "animate-spin")} /> 刷新
            </>
          )}
        </button>
      </div>
      {bars.length === 0 ? (
        <div className="text-[12px] text-ink-4">{loading ? "获取中…" : "暂无额度数据"}</div>
      ) : (
        <div className="flex flex-col gap-2">
          {bars.map((bar) => (
            <UsageBar key={bar.label} bar={bar} />
          ))}
        </div>
      )}
    </div>
  );
}
