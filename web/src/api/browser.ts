// The agent's browser: its settings, its state and its launch. Failures carry the server's text.

import { send, withQuery, type JsonObject } from "./request";
import { readWithTextError } from "./rules";

export const browser = {
  getConfig: () => readWithTextError(send("GET", "/api/browser/config")),
  saveConfig: async (record: JsonObject): Promise<void> => {
    await readWithTextError(send("PUT", "/api/browser/config", { json: record }));
  },
  getStatus: () => readWithTextError(send("GET", "/api/browser/status")),
  launch: (sync = false) => readWithTextError(send("POST", withQuery("/api/browser/launch", { sync }))),
};
