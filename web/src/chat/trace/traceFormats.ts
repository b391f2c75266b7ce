// How the trace panel writes durations, token counts, ratios, speeds and statuses.

export const NONE = "—";

export function formatDuration(ms: number | null): string {
  if (ms === null) return NONE;
  if (ms < 1_000) return `${Math.round(ms)}ms`;
  const seconds = ms / 1_000;
  return seconds < 10 ? `${seconds.toFixed(1)}s` : `${Math.round(seconds)}s`;
}

export function formatTokens(count: number | null): string {
  const tokens = count ?? 0;
  return tokens >= 1_000 ? `${(tokens / 1_000).toFixed(1)}k` : String(tokens);
}

export function formatRatio(ratio: number | null): string {
  return ratio === null ? NONE : `${Math.round(ratio * 100)}%`;
}

export function formatSpeed(tokensPerSecond: number | null): string {
  return tokensPerSecond === null ? NONE : `${tokensPerSecond} t/s`;
}

export type StatusTone = "warn" | "err" | "ok";

export function statusTone(status: string): StatusTone {
  if (status === "running") return "warn";
  return status === "error" || status === "cancelled" ? "err" : "ok";
}

const STATUS_LABELS: Record<string, string> = { running: "运行中", error: "失败", cancelled: "已取消" };

export function statusLabel(status: string): string {
  return STATUS_LABELS[status] ?? "已完成";
}
