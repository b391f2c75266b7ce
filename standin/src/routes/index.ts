import { paceFactorOf } from "../agent/pace";
import { ChatRuns } from "../agent/runs";
import type { Router } from "../http/router";
import type { UpgradeHandler } from "../http/upgrade";
import { addChannelRoutes } from "./channels";
import { addChatRoutes } from "./chat";
import { addComposerRoutes } from "./composer";
import { addEnvToolRoutes } from "./env-tools";
import { addFileContentRoutes } from "./file-contents";
import { FileStore } from "./file-store";
import { addFileRoutes } from "./files";
import { addGoalRoutes } from "./goals";
import { addHealthRoutes } from "./health";
import { addMemoryRoutes } from "./memory";
import { addModelRoutes } from "./models";
import { ProviderTable } from "./provider-table";
import { addProviderSummaryRoutes } from "./providers-summary";
import type { Reset } from "./reset";
import { addSettingsRoutes } from "./settings";
import { SopTable } from "./sop-table";
import { addSopRoutes } from "./sops";
import { addTerminalRoutes } from "./terminal";
import { ThreadTable } from "./thread-table";
import { addThreadRoutes } from "./threads";
import { addTraceRoutes } from "./trace";
import { addWechatRoutes } from "./wechat";
import { addWorkRoutes } from "./work";

/** Adds every /api/ route; returns one reset for all of their data. */
export function addApiRoutes(router: Router, sockets: Router<UpgradeHandler>): Reset {
  addHealthRoutes(router);
  addChannelRoutes(router);
  addFileRoutes(router);
  addEnvToolRoutes(router);
  const threads = new ThreadTable();
  const sops = new SopTable();
  const providers = new ProviderTable();
  const files = new FileStore();
  const workDirs = new Map<string, string>();
  addTerminalRoutes(sockets, (id) => workDirs.get(id) || threads.workDir(id));
  addFileContentRoutes(router, files);
  const chatRuns = new ChatRuns(paceFactorOf(process.env));
  addTraceRoutes(router, threads, chatRuns);
  const resets = [
    files.reset,
    addSettingsRoutes(router),
    addChatRoutes(router, threads, chatRuns),
    addThreadRoutes(router, threads),
    addModelRoutes(router, providers),
    addWechatRoutes(router),
    addComposerRoutes(router, sops, workDirs),
    addWorkRoutes(router),
    addGoalRoutes(router),
    addMemoryRoutes(router),
    addSopRoutes(router, sops),
    addProviderSummaryRoutes(router, providers),
  ];
  return () => resets.forEach((reset) => reset());
}
