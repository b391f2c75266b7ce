import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { buildTrigger, type TriggerForm } from "./trigger";

const DEBOUNCE_MS = 300;

export type Preview = { times: string[]; failed: boolean };

/** The next trigger times of the form, asked 300 ms after its last change; a late answer still counts. */
export function useTriggerPreview(form: TriggerForm): Preview {
  const [preview, setPreview] = useState<Preview>({ times: [], failed: false });
  const { repeat, time, date, weekdays, choice, seconds, dateTime } = form;
  const days = weekdays.join(",");
  useEffect(() => {
    let shown = true;
    const timer = setTimeout(() => {
      const trigger = buildTrigger({ repeat, time, date, weekdays: days ? days.split(",") : [], choice, seconds, dateTime });
      if (trigger.trigger_type === "date" && !trigger.trigger_config.run_at) {
        setPreview({ times: [], failed: false });
        return;
      }
      apiClient.previewSchedule(trigger.trigger_type, trigger.trigger_config).then(
        (times) => shown && setPreview({ times: Array.isArray(times) ? times.map(String) : [], failed: false }),
        () => shown && setPreview({ times: [], failed: true }),
      );
    }, DEBOUNCE_MS);
    return () => {
      shown = false;
      clearTimeout(timer);
    };
  }, [repeat, time, date, days, choice, seconds, dateTime]);
  return preview;
}
