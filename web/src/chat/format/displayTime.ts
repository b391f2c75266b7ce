import { parseServerTime } from "../model/timestamps";

const UTC_PLUS_8_MS = 8 * 3_600_000;
const two = (n: number) => String(n).padStart(2, "0");

/** A moment shown in UTC+8, whatever the machine's zone: "YYYY-MM-DD HH:MM:SS". */
export function formatMoment(ms: number): string {
  const d = new Date(ms + UTC_PLUS_8_MS);
  const date = `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())}`;
  return `${date} ${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}

/** A server time text shown in UTC+8; "—" when empty, the text itself when unreadable. */
export function formatServerTime(text: string): string {
  if (text.trim() === "") return "—";
  const ms = parseServerTime(text);
  return Number.isNaN(ms) ? text : formatMoment(ms);
}
