const UTC_PLUS_8_MS = 8 * 3_600_000;
const two = (n: number) => String(n).padStart(2, "0");

/** A moment shown in UTC+8, whatever the machine's zone: "YYYY-MM-DD HH:MM:SS". */
export function formatMoment(ms: number): string {
  const d = new Date(ms + UTC_PLUS_8_MS);
  const date = `${d.getUTCFullYear()}-${two(d.getUTCMonth() + 1)}-${two(d.getUTCDate())}`;
  return `${date} ${two(d.getUTCHours())}:${two(d.getUTCMinutes())}:${two(d.getUTCSeconds())}`;
}
