// Reading conversation timestamps: a text without zone designator is UTC.

/** The timestamp as a date; zone-less texts are read as UTC. */
export function readTimestamp(timestamp: string): Date {
  const zoned = timestamp.endsWith("Z") || timestamp.includes("+") ? timestamp : `${timestamp}Z`;
  return new Date(zoned);
}

/** Whether the timestamp falls on today's local date. */
export function isToday(timestamp: string, now: Date = new Date()): boolean {
  const date = readTimestamp(timestamp);
  if (Number.isNaN(date.getTime())) return false;
  return (
    date.getFullYear() === now.getFullYear() && date.getMonth() === now.getMonth() && date.getDate() === now.getDate()
  );
}
