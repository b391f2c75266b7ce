import { cn } from "../../shared/cn";
import { timeText } from "../timeText";
import { toggleWeekday, WEEKDAYS, type Repeat, type TriggerForm } from "./trigger";
import type { Preview } from "./useTriggerPreview";
import { FieldLabel, INPUT } from "../fieldStyles";

const REPEATS: ReadonlyArray<{ value: Repeat; label: string }> = [
  { value: "once", label: "一次性" },
  { value: "daily", label: "每天" },
  { value: "weekly", label: "每周" },
  { value: "advanced", label: "高级" },
];

export interface TriggerFieldsProps {
  form: TriggerForm;
  onChange: (form: TriggerForm) => void;
  preview: Preview;
}

const chip = (on: boolean) =>
  cn("ui-interactive h-7 rounded-md border px-2.5 text-[12px]", on ? "border-accent bg-accent-soft text-accent-ink" : "border-border text-ink-3 hover:text-ink");

/** Repeat kind, time, date, weekdays or the advanced trigger, and the preview of the next times. */
export function TriggerFields({ form, onChange, preview }: TriggerFieldsProps) {
  const set = (change: Partial<TriggerForm>) => onChange({ ...form, ...change });
  return (
    <div className="flex flex-col gap-3">
      <div className="flex flex-wrap items-end gap-4">
        <div>
          <FieldLabel>重复类型</FieldLabel>
          <div role="radiogroup" aria-label="重复类型" className="flex gap-1">
            {REPEATS.map((repeat) => (
              <button key={repeat.value} type="button" role="radio" aria-checked={form.repeat === repeat.value} className={chip(form.repeat === repeat.value)} onClick={() => set({ repeat: repeat.value })}>
                {repeat.label}
              </button>
            ))}
          </div>
        </div>
        {form.repeat !== "advanced" && (
          <label>
            <FieldLabel>执行时间</FieldLabel>
            <input type="time" aria-label="执行时间" value={form.time} onChange={(event) => set({ time: event.target.value })} className={INPUT} />
          </label>
        )}
      </div>
      {form.repeat === "once" && (
        <label>
          <FieldLabel>执行日期</FieldLabel>
          <input type="date" required aria-label="执行日期" value={form.date} onChange={(event) => set({ date: event.target.value })} className={INPUT} />
        </label>
      )}
      {form.repeat === "weekly" && (
        <div>
          <FieldLabel>星期几</FieldLabel>
          <div className="flex gap-1">
            {WEEKDAYS.map((day) => (
              <button key={day.value} type="button" aria-pressed={form.weekdays.includes(day.value)} className={chip(form.weekdays.includes(day.value))} onClick={() => set({ weekdays: toggleWeekday(form.weekdays, day.value) })}>
                {day.sign}
              </button>
            ))}
          </div>
        </div>
      )}
      {form.repeat === "advanced" && (
        <div className="flex flex-col gap-2">
          <div>
            <FieldLabel>触发方式</FieldLabel>
            <div role="radiogroup" aria-label="触发方式" className="flex gap-1">
              {(["interval", "date"] as const).map((choice) => (
                <button key={choice} type="button" role="radio" aria-checked={form.choice === choice} className={chip(form.choice === choice)} onClick={() => set({ choice })}>
                  {choice === "interval" ? "固定间隔" : "单次（指定时间）"}
                </button>
              ))}
            </div>
          </div>
          {form.choice === "interval" ? (
            <div className="flex items-center gap-2 text-[13px] text-ink-2">
              每
              <input type="number" min={1} aria-label="间隔秒数" placeholder="间隔秒数" value={form.seconds} onChange={(event) => set({ seconds: event.target.value })} className={cn(INPUT, "w-28")} />
              秒执行一次
            </div>
          ) : (
            <label>
              <FieldLabel>执行时间（本地 UTC+8）</FieldLabel>
              <input type="datetime-local" step={1} aria-label="执行时间（本地 UTC+8）" value={form.dateTime} onChange={(event) => set({ dateTime: event.target.value })} className={INPUT} />
            </label>
          )}
        </div>
      )}
      <div data-trigger-preview className="rounded-md bg-bg-sunk p-2.5 text-[12px]">
        <div className="mb-1 text-ink-3">接下来触发（UTC+8）</div>
        {preview.failed ? (
          <div className="text-red-600">触发配置无效</div>
        ) : preview.times.length === 0 ? (
          <div className="text-ink-4">—</div>
        ) : (
          preview.times.map((time) => (
            <div key={time} data-preview-time className="font-mono text-ink-2">
              {timeText(time)}
            </div>
          ))
        )}
      </div>
    </div>
  );
}
