// Triggers of scheduled tasks: the text of a card, the editor's form read from a stored trigger,
// and the trigger built from the form.

import { isRecord, textOf } from "../recordFields";

export type Repeat = "once" | "daily" | "weekly" | "advanced";
export type AdvancedChoice = "interval" | "date";

export interface TriggerForm {
  repeat: Repeat;
  time: string;
  date: string;
  weekdays: string[];
  choice: AdvancedChoice;
  seconds: string;
  dateTime: string;
}

export interface Trigger {
  trigger_type: string;
  trigger_config: Record<string, unknown>;
}

export const WEEKDAYS: ReadonlyArray<{ value: string; sign: string }> = [
  { value: "mon", sign: "一" },
  { value: "tue", sign: "二" },
  { value: "wed", sign: "三" },
  { value: "thu", sign: "四" },
  { value: "fri", sign: "五" },
  { value: "sat", sign: "六" },
  { value: "sun", sign: "日" },
];

const SIGNS = new Map(WEEKDAYS.map((day) => [day.value, day.sign]));
const CRON_FIELDS = ["second", "minute", "hour", "day", "month", "day_of_week", "year"] as const;
const FORM_FIELDS = new Set(["second", "minute", "hour", "day_of_week"]);
const DIGITS = /^\d+$/;
const DEFAULT_TIME = "09:00";

const two = (text: string) => text.padStart(2, "0");
const fieldText = (config: Record<string, unknown>, key: string) => String(config[key] ?? "").trim();

export function defaultForm(today: string): TriggerForm {
  return { repeat: "daily", time: DEFAULT_TIME, date: today, weekdays: ["mon"], choice: "interval", seconds: "30", dateTime: "" };
}

/** The repeat, time and weekdays a cron rule stands for, or null when only "advanced" shows it. */
function cronForm(config: Record<string, unknown>): Pick<TriggerForm, "repeat" | "time" | "weekdays"> | null {
  if ("cron" in config && config.cron !== undefined) return null;
  const set = CRON_FIELDS.filter((key) => fieldText(config, key) !== "" && fieldText(config, key) !== "*");
  if (set.some((key) => !FORM_FIELDS.has(key))) return null;
  const second = fieldText(config, "second");
  if (set.includes("second") && second !== "0") return null;
  const hour = fieldText(config, "hour");
  const minute = fieldText(config, "minute");
  if (!DIGITS.test(hour) || !DIGITS.test(minute)) return null;
  const time = `${two(hour)}:${two(minute)}`;
  if (!set.includes("day_of_week")) return { repeat: "daily", time, weekdays: [] };
  const days = fieldText(config, "day_of_week").split(",").map((day) => day.trim());
  if (!days.every((day) => SIGNS.has(day))) return null;
  return { repeat: "weekly", time, weekdays: days };
}

/** The editor's form for a stored trigger; what the trigger does not say keeps the defaults. */
export function readTriggerForm(type: unknown, rawConfig: unknown, today: string): TriggerForm {
  const config = isRecord(rawConfig) ? rawConfig : {};
  const form = { ...defaultForm(today), repeat: "advanced" as Repeat };
  if (type === "date") {
    const runAt = textOf(config.run_at);
    const [date, rest = ""] = runAt.split("T");
    return { ...form, repeat: "once", date: date || today, time: rest.slice(0, 5) || DEFAULT_TIME, choice: "date", dateTime: runAt.slice(0, 19) };
  }
  if (type === "interval") {
    const seconds = config.seconds;
    return { ...form, choice: "interval", seconds: typeof seconds === "number" ? String(seconds) : "30" };
  }
  if (type === "cron") {
    const read = cronForm(config);
    if (read) return { ...form, ...read, weekdays: read.weekdays.length > 0 ? read.weekdays : ["mon"] };
  }
  return form;
}

/** "8" from "08": the number of a time part without leading zeros. */
const plain = (part: string | undefined) => String(Number(part ?? "0"));

/** The trigger the form stands for. */
export function buildTrigger(form: TriggerForm): Trigger {
  switch (form.repeat) {
    case "once":
      return { trigger_type: "date", trigger_config: { run_at: `${form.date}T${form.time}:00` } };
    case "daily":
    case "weekly": {
      const [hour, minute] = (form.time || DEFAULT_TIME).split(":");
      const config: Record<string, unknown> = { second: "0", minute: plain(minute), hour: plain(hour) };
      if (form.repeat === "weekly") config.day_of_week = form.weekdays.length > 0 ? form.weekdays.join(",") : "mon";
      return { trigger_type: "cron", trigger_config: config };
    }
    case "advanced":
      return form.choice === "date"
        ? { trigger_type: "date", trigger_config: { run_at: form.dateTime } }
        : { trigger_type: "interval", trigger_config: { seconds: Number(form.seconds) } };
  }
}

/** The trigger as a card states it. */
export function triggerText(type: unknown, rawConfig: unknown, formatTime: (text: unknown) => string): string {
  const config = isRecord(rawConfig) ? rawConfig : {};
  if (type === "interval") {
    const seconds = Number(config.seconds);
    return seconds % 60 === 0 ? `每 ${seconds / 60} 分钟` : `每 ${seconds} 秒`;
  }
  if (type === "date") return `单次 ${formatTime(config.run_at)}`;
  if (type !== "cron") return "—";
  const read = cronForm(config);
  if (read?.repeat === "daily") return `每天 ${read.time}`;
  if (read?.repeat === "weekly") return `每周 ${read.weekdays.map((day) => SIGNS.get(day)).join("")} ${read.time}`;
  if (typeof config.cron === "string") return `cron: ${config.cron}`;
  return `cron: ${CRON_FIELDS.map((key) => fieldText(config, key) || "*").join(" ")}`;
}

/** A weekday switched on is added at the end, so the order stays the order of choosing. */
export function toggleWeekday(days: readonly string[], day: string): string[] {
  return days.includes(day) ? days.filter((d) => d !== day) : [...days, day];
}
