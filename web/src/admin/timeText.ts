import { formatMoment } from "../shared/formatMoment";

const HAS_ZONE = /(Z|[+-]\d\d:?\d\d)$/i;

/** A server time text in UTC+8 (a text without zone is UTC); "—" when absent, the text itself when unreadable. */
export function timeText(value: unknown): string {
  if (typeof value !== "string" || value.trim() === "") return "—";
  const text = value.trim();
  const ms = Date.parse(HAS_ZONE.test(text) ? text : `${text.replace(" ", "T")}Z`);
  return Number.isNaN(ms) ? text : formatMoment(ms);
}

/** The local date of a time text, as the machine shows dates; "未知" without one. */
export function localDate(value: unknown): string {
  const ms = typeof value === "string" ? Date.parse(value) : Number.NaN;
  return Number.isNaN(ms) ? "未知" : new Date(ms).toLocaleDateString();
}
