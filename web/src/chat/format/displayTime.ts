import { formatMoment } from "../../shared/formatMoment";
import { parseServerTime } from "../model/timestamps";

export { formatMoment };

/** A server time text shown in UTC+8; "—" when empty, the text itself when unreadable. */
export function formatServerTime(text: string): string {
  if (text.trim() === "") return "—";
  const ms = parseServerTime(text);
  return Number.isNaN(ms) ? text : formatMoment(ms);
}
