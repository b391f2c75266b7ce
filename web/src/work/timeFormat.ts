// Server timestamps: reading them (UTC unless they name a zone), the display form in UTC+8,
// and the two relative-time rules (the requirements table's and the run views').

const ZONE_SUFFIX = /(?:[Zz]|[+-]\d{2}:?\d{2})$/;
const CHINA_OFFSET_MS = 8 * 60 * 60 * 1000;
const MINUTE_MS = 60_000;
const HOUR_MS = 60 * MINUTE_MS;
const DAY_MS = 24 * HOUR_MS;
const MONTH_CUT_DAYS = 30;

/** Milliseconds since the epoch, or null when the text is empty or unreadable. */
export function parseServerTime(value: string | null | undefined): number | null {
  const text = (value ?? "").trim();
  if (text === "") return null;
  const ms = Date.parse(ZONE_SUFFIX.test(text) ? text : `${text}Z`);
  return Number.isNaN(ms) ? null : ms;
}

const pad = (n: number) => String(n).padStart(2, "0");

/** "YYYY-MM-DD HH:MM:SS" in UTC+8 of an epoch time in milliseconds. */
export function displayFormOfMs(ms: number): string {
  const d = new Date(ms + CHINA_OFFSET_MS);
  const date = `${d.getUTCFullYear()}-${pad(d.getUTCMonth() + 1)}-${pad(d.getUTCDate())}`;
  return `${date} ${pad(d.getUTCHours())}:${pad(d.getUTCMinutes())}:${pad(d.getUTCSeconds())}`;
}

/** The display form of a server timestamp: "—" when empty, the text itself when unreadable. */
export function displayTime(value: string | null | undefined): string {
  if (!(value ?? "").trim()) return "—";
  const ms = parseServerTime(value);
  return ms === null ? String(value) : displayFormOfMs(ms);
}

/** The time of day ("HH:MM:SS", UTC+8) of an event's `ts` in seconds; empty when missing. */
export function clockTimeOfSeconds(ts: unknown): string {
  if (typeof ts !== "number" || !Number.isFinite(ts)) return "";
  return displayFormOfMs(ts * 1000).slice(11);
}

/** Minutes, hours or days ago, truncated; null under one minute or in the future. */
function agoText(elapsed: number): string | null {
  if (elapsed < MINUTE_MS) return null;
  if (elapsed < HOUR_MS) return `${Math.floor(elapsed / MINUTE_MS)} 分钟前`;
  if (elapsed < DAY_MS) return `${Math.floor(elapsed / HOUR_MS)} 小时前`;
  return `${Math.floor(elapsed / DAY_MS)} 天前`;
}

/** The requirements table's rule: "—" without a time, the date from 30 days on. */
export function tableRelativeTime(value: string | null | undefined, now: number): string {
  const ms = parseServerTime(value);
  if (ms === null) return "—";
  const elapsed = now - ms;
  if (elapsed >= MONTH_CUT_DAYS * DAY_MS) return displayFormOfMs(ms).slice(0, 10);
  return agoText(elapsed) ?? "刚刚";
}

/** The run views' rule: "刚刚" for no, unreadable or future times; no cut at 30 days. */
export function runRelativeTime(value: string | null | undefined, now: number): string {
  const ms = parseServerTime(value);
  return ms === null ? "刚刚" : (agoText(now - ms) ?? "刚刚");
}
