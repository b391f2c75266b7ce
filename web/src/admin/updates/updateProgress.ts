// The download's progress as the update page shows it.

export interface Progress {
  downloaded: number;
  total: number;
}

const MB = 1_048_576;

/** Whole percent, capped at 100; 0 without progress or a known total. */
export function progressPercent(progress: Progress | null): number {
  if (!progress || progress.total <= 0) return 0;
  return Math.min(100, Math.floor((progress.downloaded / progress.total) * 100));
}

/** "12.5 MB / 50.0 MB · 25%", or null while the total is unknown. */
export function progressLine(progress: Progress | null): string | null {
  if (!progress || progress.total <= 0) return null;
  const mb = (bytes: number) => (bytes / MB).toFixed(1);
  return `${mb(progress.downloaded)} MB / ${mb(progress.total)} MB · ${progressPercent(progress)}%`;
}
