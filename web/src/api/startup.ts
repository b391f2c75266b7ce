// The two routes the page calls before it shows anything: the server's health and its settings.

import { send } from "./request";
import { read } from "./rules";

export const startupCalls = {
  /** Any 2xx answer of GET /api/health; the body is not read. */
  isServerHealthy: async (signal?: AbortSignal) => (await send("GET", "/api/health", { cache: "no-store", signal })).ok,

  getSettings: () => read(send("GET", "/api/settings")),
};
