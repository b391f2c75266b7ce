// Scheduled tasks, their runs and the test of a notification.

import { segment, send, type JsonObject } from "./request";
import { plainWrite, read, readField } from "./rules";

const schedulePath = (id: string) => `/api/schedules/${segment(id)}`;

export const scheduleCalls = {
  listSchedules: () => readField(send("GET", "/api/schedules"), "items"),
  createSchedule: (record: JsonObject) => read(send("POST", "/api/schedules", { json: record })),
  updateSchedule: (id: string, record: JsonObject) => read(send("PUT", schedulePath(id), { json: record })),
  deleteSchedule: (id: string) => plainWrite(send("DELETE", schedulePath(id))),
  toggleSchedule: (id: string) => read(send("POST", `${schedulePath(id)}/toggle`)),
  listScheduleRuns: (id: string) => readField(send("GET", `${schedulePath(id)}/runs`), "items"),
  previewSchedule: (trigger_type: string, trigger_config: JsonObject) =>
    readField(send("POST", "/api/schedules/preview", { json: { trigger_type, trigger_config } }), "times"),
  testWebhook: (record: JsonObject) => read(send("POST", "/api/notify/test", { json: record })),
};
