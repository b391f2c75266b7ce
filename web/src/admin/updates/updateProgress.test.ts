import { expect, it } from "vitest";
import { progressLine, progressPercent, type Progress } from "./updateProgress";

const MB = 1_048_576;

it.each<[Progress | null, number, string | null]>([
  [null, 0, null],
  [{ downloaded: 5000, total: 0 }, 0, null],
  [{ downloaded: 12.5 * MB, total: 50 * MB }, 25, "12.5 MB / 50.0 MB · 25%"],
  [{ downloaded: 999, total: 1000 }, 99, "0.0 MB / 0.0 MB · 99%"],
  [{ downloaded: 60 * MB, total: 50 * MB }, 100, "60.0 MB / 50.0 MB · 100%"],
])("%j is %d %% and reads %j", (progress, percent, line) => {
  expect(progressPercent(progress)).toBe(percent);
  expect(progressLine(progress)).toBe(line);
});
