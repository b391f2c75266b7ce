// Webhook presets of notifications.

import { segment, send, type JsonObject } from "./request";
import { plainWrite, read, readField } from "./rules";

const webhookPath = (id: string) => `/api/webhooks/${segment(id)}`;

export const webhooks = {
  list: () => readField(send("GET", "/api/webhooks"), "items"),
  create: (record: JsonObject) => read(send("POST", "/api/webhooks", { json: record })),
  update: (id: string, record: JsonObject) => read(send("PUT", webhookPath(id), { json: record })),
  delete: (id: string) => plainWrite(send("DELETE", webhookPath(id))),
};
