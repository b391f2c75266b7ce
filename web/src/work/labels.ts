// The texts of a requirement's kind, status and priority, and of the execution back ends.

export const KIND_LABELS: Record<string, { long: string; short: string }> = {
  simple: { long: "普通需求", short: "普通" },
  agent: { long: "Agent 需求", short: "Agent" },
};

export const kindLabel = (kind: unknown, form: "long" | "short") =>
  (KIND_LABELS[kind === "agent" ? "agent" : "simple"] ?? { long: "", short: "" })[form];

export const REQUIREMENT_STATUS_LABELS: Record<string, string> = {
  todo: "待办",
  running: "执行中",
  done: "已完成",
  completed: "已完成",
  failed: "失败",
  cancelled: "已取消",
};

/** The label of a requirement status; any other value is shown unchanged. */
export const requirementStatusLabel = (status: string) => REQUIREMENT_STATUS_LABELS[status] ?? status;

export const isFinishedStatus = (status: unknown) => status === "done" || status === "completed";

export const RATINGS = ["low", "normal", "high", "critical"] as const;
export type Rating = (typeof RATINGS)[number];

export const RATING_LABELS: Record<Rating, string> = { low: "低", normal: "普通", high: "高", critical: "紧急" };

export const ratingOf = (value: unknown): Rating =>
  RATINGS.includes(value as Rating) ? (value as Rating) : "normal";

export const SELECTABLE_BACKENDS = ["korvel", "codex-appserver", "claude-cli"] as const;
export type SelectableBackend = (typeof SELECTABLE_BACKENDS)[number];

export const isSelectableBackend = (id: string): id is SelectableBackend =>
  (SELECTABLE_BACKENDS as readonly string[]).includes(id);

export type BackendIcon = "terminal" | "codex" | "claude" | "spec" | "review";

const BACKENDS: Record<string, { label: string; icon: BackendIcon }> = {
  korvel: { label: "Korvel CLI", icon: "terminal" },
  "codex-appserver": { label: "Codex", icon: "codex" },
  "claude-cli": { label: "Claude Code", icon: "claude" },
  "agent-spec": { label: "生成 Spec", icon: "spec" },
  "agent-review": { label: "生成 Review", icon: "review" },
  local: { label: "本地 Runtime", icon: "terminal" },
};

/** A back end's label and icon: any other id is its own text, an empty one "未指定". */
export function backendOf(id: string): { label: string; icon: BackendIcon } {
  return BACKENDS[id] ?? { label: id === "" ? "未指定" : id, icon: "terminal" };
}
