// How the memory dialog shows types, dates and task markers. Dates are in the
// machine's own time zone.

const TYPE_LABELS: Record<string, string> = { identity: "身份", preference: "偏好", howto: "做法", env: "环境" };

export function typeLabel(type: string | null | undefined): string {
  if (!type) return "未分类";
  return TYPE_LABELS[type] ?? type;
}

const DATE_LENGTH = 10;

/** A server date or time in local time; `missing` when there is none, the text itself when unreadable. */
export function formatMemoryDate(value: string | null | undefined, missing = "—"): string {
  if (!value) return missing;
  const date = new Date(value.length === DATE_LENGTH ? `${value}T00:00:00` : value);
  if (Number.isNaN(date.getTime())) return value;
  if (value.includes("T")) {
    return date.toLocaleString("zh-CN", { month: "2-digit", day: "2-digit", hour: "2-digit", minute: "2-digit", hour12: false });
  }
  return date.toLocaleDateString("zh-CN", { year: "numeric", month: "2-digit", day: "2-digit" });
}

const MARKERS: Record<string, string> = { in_progress: "[~]", completed: "[x]", cancelled: "[-]" };

/** The box of a todo in the task-list tab; any unknown status counts as pending. */
export function todoMarker(status: string): string {
  return MARKERS[status] ?? "[ ]";
}
