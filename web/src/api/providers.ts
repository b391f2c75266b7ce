// Model providers, their models and credentials, and the sign-in of account providers.

import { segment, send, withQuery, type JsonObject } from "./request";
import { plainWriteWithReason, read, readField } from "./rules";

const providerPath = (id: string) => `/api/providers/${segment(id)}`;

export const providers = {
  listSummary: () => readField(send("GET", withQuery("/api/providers", { view: "summary" })), "items"),
  listCatalog: () => readField(send("GET", withQuery("/api/providers", { view: "models" })), "items"),
  detail: (id: string) => read(send("GET", providerPath(id))),
  credential: (id: string) => readField(send("POST", `${providerPath(id)}/credential`, { cache: "no-store" }), "api_key"),
  save: (id: string, record: JsonObject) => read(send("PUT", providerPath(id), { json: record })),
  enable: (id: string, enabled: boolean) => read(send("POST", `${providerPath(id)}/enable`, { json: { enabled } })),
  setProxyMode: (id: string, proxy_mode: string) =>
    read(send("POST", `${providerPath(id)}/proxy`, { json: { proxy_mode } })),
  refreshModels: (id: string) => read(send("POST", `${providerPath(id)}/refresh-models`)),
  create: (record: JsonObject) => read(send("POST", "/api/providers", { json: record })),
  remove: (id: string) => plainWriteWithReason(send("DELETE", providerPath(id))),
  addModel: (id: string, model: string) => read(send("POST", `${providerPath(id)}/models`, { json: { model } })),
  removeModel: (id: string, model: string) =>
    read(send("POST", `${providerPath(id)}/models/remove`, { json: { model } })),
  setModelConfig: (id: string, model: string, settings: JsonObject) =>
    read(send("POST", `${providerPath(id)}/models/config`, { json: { model, ...settings } })),
};

/** The sign-in calls of one account provider; its name goes into the path as it is. */
export function oauth(provider: string) {
  const path = (action: string) => `/api/oauth/${provider}/${action}`;
  return {
    status: () => read(send("GET", path("status"))),
    login: () => read(send("POST", path("login"))),
    refreshModels: () => read(send("POST", path("refresh-models"))),
    usage: () => read(send("GET", path("usage"))),
    logout: () => read(send("POST", path("logout"))),
  };
}
