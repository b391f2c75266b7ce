// The server's settings, one key at a time.

import { segment, send } from "./request";
import { plainWriteWithReason, readField } from "./rules";

export const settingsCalls = {
  list: () => readField(send("GET", "/api/settings"), "items"),
  save: (key: string, value: string) =>
    plainWriteWithReason(send("PUT", `/api/settings/${segment(key)}`, { json: { value } })),
};
