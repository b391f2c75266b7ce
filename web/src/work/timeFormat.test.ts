import { describe, expect, it } from "vitest";
import { clockTimeOfSeconds, displayTime, runRelativeTime, tableRelativeTime } from "./timeFormat";

const NOW = Date.parse("2026-03-31T12:00:00Z");
const ago = (ms: number) => new Date(NOW - ms).toISOString();
const MIN = 60_000;
const HOUR = 60 * MIN;
const DAY = 24 * HOUR;

describe("display form in UTC+8", () => {
  it.each([
    ["2026-01-05T00:00:00", "2026-01-05 08:00:00"],
    ["2026-01-05 00:00:00", "2026-01-05 08:00:00"],
    ["2026-01-05T00:00:00Z", "2026-01-05 08:00:00"],
    ["2026-01-05T00:00:00z", "2026-01-05 08:00:00"],
    ["2026-01-05T00:00:00+08:00", "2026-01-05 00:00:00"],
    ["2026-01-05T00:00:00-0130", "2026-01-05 09:30:00"],
    ["2026-12-31T20:00:00Z", "2027-01-01 04:00:00"],
    ["", "—"],
    ["不是时间", "不是时间"],
  ])("%j reads %j", (value, shown) => expect(displayTime(value)).toBe(shown));

  it("an event's ts gives its time of day", () => {
    expect(clockTimeOfSeconds(Date.parse("2026-01-05T01:02:03Z") / 1000)).toBe("09:02:03");
    expect(clockTimeOfSeconds(undefined)).toBe("");
  });
});

describe("relative times", () => {
  it.each([
    ["nothing", "", "—", "刚刚"],
    ["unreadable", "昨天", "—", "刚刚"],
    ["the future", new Date(NOW + HOUR).toISOString(), "刚刚", "刚刚"],
    ["59 seconds", ago(59_000), "刚刚", "刚刚"],
    ["one minute", ago(MIN), "1 分钟前", "1 分钟前"],
    ["59.9 minutes", ago(60 * MIN - 1), "59 分钟前", "59 分钟前"],
    ["23.9 hours", ago(DAY - 1), "23 小时前", "23 小时前"],
    ["29.9 days", ago(30 * DAY - 1), "29 天前", "29 天前"],
    ["30 days", ago(30 * DAY), "2026-03-01", "30 天前"],
    ["zone-less UTC", "2026-03-31T11:00:00", "1 小时前", "1 小时前"],
  ])("%s: table %j, runs %j", (_name, value, table, run) => {
    expect(tableRelativeTime(value, NOW)).toBe(table);
    expect(runRelativeTime(value, NOW)).toBe(run);
  });
});
