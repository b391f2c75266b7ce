// MCP servers.

import { segment, send, type JsonObject } from "./request";
import { plainWrite, read, readField, sendOnly } from "./rules";

const serverPath = (id: string) => `/api/mcp/servers/${segment(id)}`;

export const mcp = {
  list: () => readField(send("GET", "/api/mcp/servers"), "items"),
  create: (record: JsonObject) => read(send("POST", "/api/mcp/servers", { json: record })),
  importConfig: (config: JsonObject, trusted = false) =>
    readField(send("POST", "/api/mcp/import", { json: { config, trusted } }), "items"),
  update: (id: string, record: JsonObject) => read(send("PUT", serverPath(id), { json: record })),
  setEnabled: (id: string, value: boolean) => read(send("POST", `${serverPath(id)}/enable`, { json: { value } })),
  setTrusted: (id: string, value: boolean) => read(send("POST", `${serverPath(id)}/trusted`, { json: { value } })),
  delete: (id: string) => plainWrite(send("DELETE", serverPath(id))),
  reconnect: () => sendOnly(send("POST", "/api/mcp/reconnect")),
};
