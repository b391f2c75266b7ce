import { describe, expect, it } from "vitest";
import { canSave, formOf, newForm, taskRecord } from "./editorForm";
import { readTasks, statusLook } from "./scheduleModel";
import { buildTrigger, defaultForm, readTriggerForm, toggleWeekday, triggerText } from "./trigger";

const TODAY = "2026-12-16";
const shown = (text: unknown) => `<${String(text)}>`;

describe("trigger text", () => {
  it.each([
    ["interval", { seconds: 120 }, "每 2 分钟"],
    ["interval", { seconds: 90 }, "每 90 秒"],
    ["date", { run_at: "2026-12-20T08:00:00" }, "单次 <2026-12-20T08:00:00>"],
    ["cron", { second: "0", minute: "30", hour: "8" }, "每天 08:30"],
    ["cron", { second: "0", minute: "30", hour: "8", day_of_week: "mon,wed" }, "每周 一三 08:30"],
    ["cron", { minute: "0", hour: "9", day: "1" }, "cron: * 0 9 1 * * *"],
    ["cron", { second: "5", minute: "0", hour: "9" }, "cron: 5 0 9 * * * *"],
    ["cron", { minute: "*/5", hour: "9" }, "cron: * */5 9 * * * *"],
    ["cron", { minute: "0", hour: "9", day_of_week: "mon,xyz" }, "cron: * 0 9 * * mon,xyz *"],
    ["cron", { cron: "0 9 * * 1" }, "cron: 0 9 * * 1"],
    ["webhook", {}, "—"],
  ])("%s %j reads %j", (type, config, text) => expect(triggerText(type, config, shown)).toBe(text));
});

describe("reading a trigger into the form", () => {
  it.each([
    ["date", { run_at: "2026-12-20T07:45:10" }, { repeat: "once", date: "2026-12-20", time: "07:45", choice: "date", dateTime: "2026-12-20T07:45:10" }],
    ["date", {}, { repeat: "once", date: TODAY, time: "09:00" }],
    ["cron", { second: "0", minute: "30", hour: "8", day_of_week: "mon, wed" }, { repeat: "weekly", time: "08:30", weekdays: ["mon", "wed"] }],
    ["cron", { minute: "5", hour: "7", second: "*" }, { repeat: "daily", time: "07:05", weekdays: ["mon"] }],
    ["cron", { minute: "0", hour: "9", day: "1" }, { repeat: "advanced", choice: "interval", seconds: "30" }],
    ["cron", { cron: "0 9 * * *" }, { repeat: "advanced" }],
    ["interval", { seconds: 45 }, { repeat: "advanced", choice: "interval", seconds: "45" }],
    ["interval", {}, { repeat: "advanced", seconds: "30" }],
  ])("%s %j opens as %j", (type, config, expected) => expect(readTriggerForm(type, config, TODAY)).toMatchObject(expected));
});

describe("building the trigger", () => {
  const form = defaultForm(TODAY);
  it.each([
    [{ repeat: "once", date: "2026-12-20", time: "07:45" }, { trigger_type: "date", trigger_config: { run_at: "2026-12-20T07:45:00" } }],
    [{ repeat: "daily", time: "" }, { trigger_type: "cron", trigger_config: { second: "0", minute: "0", hour: "9" } }],
    [{ repeat: "daily", time: "08:05" }, { trigger_type: "cron", trigger_config: { second: "0", minute: "5", hour: "8" } }],
    [{ repeat: "weekly", weekdays: [] }, { trigger_type: "cron", trigger_config: { second: "0", minute: "0", hour: "9", day_of_week: "mon" } }],
    [{ repeat: "advanced", choice: "interval", seconds: "30" }, { trigger_type: "interval", trigger_config: { seconds: 30 } }],
    [{ repeat: "advanced", choice: "date", dateTime: "2026-12-20T07:45:10" }, { trigger_type: "date", trigger_config: { run_at: "2026-12-20T07:45:10" } }],
  ] as const)("%j", (change, trigger) => expect(buildTrigger({ ...form, ...change, weekdays: [...(("weekdays" in change && change.weekdays) || form.weekdays)] })).toEqual(trigger));

  it("weekdays keep the order they were chosen in", () => {
    const days = toggleWeekday(toggleWeekday(toggleWeekday(["mon"], "mon"), "fri"), "mon");
    expect(buildTrigger({ ...form, repeat: "weekly", weekdays: days }).trigger_config.day_of_week).toBe("fri,mon");
  });
});

describe("the task record", () => {
  const [monthly, prices] = readTasks([
    { id: "a", name: "月初", type: "agent_task", enabled: true, trigger_type: "cron", trigger_config: { day: "1", hour: "9", minute: "0" }, action_config: { prompt: "p" }, notify_config: { channels: ["desktop"] } },
    { id: "b", name: "价格", type: "http_monitor", enabled: false, trigger_type: "interval", trigger_config: { seconds: 60 }, action_config: { url: "u", watch: "paths", paths: ["a", "b"] }, notify_config: { channels: ["webhook"], webhook_preset_id: "w" } },
  ]);

  it("a cron rule the form cannot show is saved as the interval the form shows, without a type", () => {
    expect(taskRecord(formOf(monthly!, TODAY), false)).toEqual({
      name: "月初",
      trigger_type: "interval",
      trigger_config: { seconds: 30 },
      action_config: { prompt: "p" },
      notify_config: { channels: ["desktop"], on: ["success", "error"] },
      enabled: true,
    });
  });

  it("a monitor keeps only what its watch uses; field paths are split, trimmed and emptied parts dropped", () => {
    const form = { ...formOf(prices!, TODAY), paths: " a.b , ,c " };
    expect(taskRecord(form, true)).toMatchObject({
      type: "http_monitor",
      action_config: { url: "u", watch: "paths", paths: ["a.b", "c"] },
      notify_config: { channels: ["webhook"], webhook_preset_id: "w", on: ["changed", "error"] },
    });
    expect(taskRecord({ ...form, watch: "whole" }, true).action_config).toEqual({ url: "u", watch: "whole" });
  });

  it.each([
    [{}, false],
    [{ name: "n" }, false],
    [{ name: "n", prompt: " p " }, true],
    [{ name: "n", type: "http_monitor", prompt: "p" }, false],
    [{ name: " ", prompt: "p" }, false],
  ] as const)("save is allowed for %j: %s", (change, allowed) => expect(canSave({ ...newForm(TODAY), ...change })).toBe(allowed));

  it("status labels", () => {
    expect(["success", "no_change", "weird", ""].map((status) => statusLook(status).label)).toEqual(["成功", "无变化", "weird", "—"]);
  });
});
