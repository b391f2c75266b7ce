// Messaging channels, and the sign-in stream of a new WeChat account.

import { segment, send, withQuery, type JsonObject } from "./request";
import { plainWrite, read, readField } from "./rules";

const channelPath = (id: string) => `/api/channels/${segment(id)}`;

export const channels = {
  list: () => readField(send("GET", "/api/channels"), "items"),
  create: (record: JsonObject) => read(send("POST", "/api/channels", { json: record })),
  toggle: (id: string) => read(send("POST", `${channelPath(id)}/toggle`)),
  delete: (id: string) => plainWrite(send("DELETE", channelPath(id))),
  /** A server-sent-event source that connects at once; the caller handles its events and closes it. */
  wechatLoginStream: (name: string) => new EventSource(withQuery("/api/channels/wechat/login-stream", { name })),
};
