// The messaging channels, as the sidebar reads them.

import { sendJson } from "../http/json";
import type { Router } from "../http/router";

const CHANNELS = [
  { id: "ch-wechat", type: "wechat", name: "微信助手", enabled: true },
  { id: "ch-slack", type: "slack", name: "Slack", enabled: false },
];

export function addChannelRoutes(router: Router): void {
  router.add("GET", "/api/channels", ({ res }) => sendJson(res, 200, { items: CHANNELS }));
}
