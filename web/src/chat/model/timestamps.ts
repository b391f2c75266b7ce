// A zone suffix: "Z", or a sign with hours and minutes.
const ZONE_SUFFIX = /(?:Z|[+-]\d{2}:?\d{2})$/i;

/** Milliseconds since the epoch of a server time text; a text without a zone is read as UTC. NaN when unreadable. */
export function parseServerTime(text: string): number {
  const trimmed = text.trim();
  if (trimmed === "") return Number.NaN;
  return Date.parse(ZONE_SUFFIX.test(trimmed) ? trimmed : `${trimmed}Z`);
}
