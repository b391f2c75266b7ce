const two = (n: number) => String(n).padStart(2, "0");

/** A run's duration: "H:MM:SS" from an hour on, else "MM:SS". */
export function formatRunTime(elapsedMs: number): string {
  const seconds = Math.max(0, Math.floor(elapsedMs / 1000));
  const hours = Math.floor(seconds / 3600);
  const rest = `${two(Math.floor((seconds % 3600) / 60))}:${two(seconds % 60)}`;
  return hours > 0 ? `${hours}:${rest}` : rest;
}
