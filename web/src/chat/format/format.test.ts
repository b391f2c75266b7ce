import { describe, expect, it } from "vitest";
import { compactNumber } from "./compactNumber";
import { formatServerTime } from "./displayTime";

describe("formatServerTime", () => {
  it.each([
    ["2026-01-02T03:04:05", "2026-01-02 11:04:05"],
    ["2026-01-02T20:00:00Z", "2026-01-03 04:00:00"],
    ["2026-01-02T11:04:05+08:00", "2026-01-02 11:04:05"],
    ["", "—"],
    ["昨天", "昨天"],
  ])("%s", (text, shown) => {
    expect(formatServerTime(text)).toBe(shown);
  });
});

describe("compactNumber", () => {
  it.each([
    [950, "950"],
    [1_500, "1.5k"],
    [2_000, "2k"],
    [128_000, "128k"],
    [1_234_567, "1.2M"],
  ])("%i", (n, text) => {
    expect(compactNumber(n)).toBe(text);
  });
});
