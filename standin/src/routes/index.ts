import type { Router } from "../http/router";
import { addChannelRoutes } from "./channels";
import { addChatRoutes } from "./chat";
import { addComposerRoutes } from "./composer";
import { addFileRoutes } from "./files";
import { addGoalRoutes } from "./goals";
import { addHealthRoutes } from "./health";
import { addMemoryRoutes } from "./memory";
import { addModelRoutes } from "./models";
import { addProviderRoutes } from "./providers";
import type { Reset } from "./reset";
import { addSettingsRoutes } from "./settings";
import { ThreadTable } from "./thread-table";
import { addThreadRoutes } from "./threads";
import { addWechatRoutes } from "./wechat";
import { addWorkRoutes } from "./work";

/** Adds every /api/ route; returns one reset for all of their data. */
export function addApiRoutes(router: Router): Reset {
  addHealthRoutes(router);
  addChannelRoutes(router);
  addFileRoutes(router);
  addProviderRoutes(router);
  const threads = new ThreadTable();
  const resets = [
    addSettingsRoutes(router),
    addChatRoutes(router, threads),
    addThreadRoutes(router, threads),
    addModelRoutes(router),
    addWechatRoutes(router),
    addComposerRoutes(router),
    addWorkRoutes(router),
    addGoalRoutes(router),
    addMemoryRoutes(router),
  ];
  return () => resets.forEach((reset) => reset());
}
