import { expect, it } from "vitest";
import { formatRunTime } from "./runClock";

it.each([
  [0, "00:00"],
  [59_999, "00:59"],
  [61_000, "01:01"],
  [3_599_000, "59:59"],
  [3_600_000, "1:00:00"],
  [36_125_000, "10:02:05"],
  [-5_000, "00:00"],
])("%i ms reads %s", (ms, text) => {
  expect(formatRunTime(ms)).toBe(text);
});
