// The next trigger times the stand-in answers, from a fixed moment so that tests see fixed times.
// Times are written in UTC without a zone; daily and weekly rules are read in UTC+8.

export const NOW_MS = Date.UTC(2026, 11, 16, 1, 0, 0);
const DAY_MS = 86_400_000;
const UTC_PLUS_8_MS = 8 * 3_600_000;
const WEEKDAYS = ["sun", "mon", "tue", "wed", "thu", "fri", "sat"];
const COUNT = 3;

const timeText = (ms: number) => new Date(ms).toISOString().slice(0, 19);

/** The next three times, or null for a trigger that cannot fire. */
export function nextTimes(type: unknown, config: Record<string, unknown>): string[] | null {
  if (type === "interval") {
    const seconds = Number(config.seconds);
    if (!Number.isFinite(seconds) || seconds < 1) return null;
    return Array.from({ length: COUNT }, (_, n) => timeText(NOW_MS + (n + 1) * seconds * 1000));
  }
  if (type === "date") {
    const at = Date.parse(`${String(config.run_at ?? "")}+08:00`);
    if (Number.isNaN(at)) return null;
    return at > NOW_MS ? [timeText(at)] : [];
  }
  if (type === "cron") {
    const hour = Number(config.hour ?? 0);
    const minute = Number(config.minute ?? 0);
    if (!Number.isInteger(hour) || !Number.isInteger(minute) || hour > 23 || minute > 59) return null;
    const days = String(config.day_of_week ?? "*");
    const allowed = days === "*" ? null : days.split(",").map((day) => WEEKDAYS.indexOf(day.trim()));
    if (allowed?.includes(-1)) return null;
    const times: string[] = [];
    const localMidnight = Math.floor((NOW_MS + UTC_PLUS_8_MS) / DAY_MS) * DAY_MS;
    for (let day = 0; times.length < COUNT && day < 14; day++) {
      const localMs = localMidnight + day * DAY_MS + (hour * 60 + minute) * 60_000;
      const at = localMs - UTC_PLUS_8_MS;
      if (at > NOW_MS && (!allowed || allowed.includes(new Date(localMs).getUTCDay()))) times.push(timeText(at));
    }
    return times;
  }
  return null;
}
