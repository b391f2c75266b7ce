import { paceFactorOf } from "../agent/pace";
import { ChatRuns } from "../agent/runs";
import type { StreamSteps } from "../control/stream-steps";
import type { Router } from "../http/router";
import type { UpgradeHandler } from "../http/upgrade";
import { addBrowserRoutes } from "./browser";
import { addChannelRoutes } from "./channels";
import { addChatRoutes } from "./chat";
import { addComposerRoutes } from "./composer";
import { addEnvToolRoutes } from "./env-tools";
import { addFileContentRoutes } from "./file-contents";
import { FileStore } from "./file-store";
import { addFileRoutes } from "./files";
import { resolvePath } from "./files-tree";
import { addGoalRoutes } from "./goals";
import { addHealthRoutes } from "./health";
import { addMcpRoutes } from "./mcp";
import { addInfographicRoutes } from "./infographic/routes";
import { addMemoryRoutes } from "./memory";
import { addModelRoutes } from "./models";
import { ProviderTable } from "./provider-table";
import { addProviderSummaryRoutes } from "./providers-summary";
import type { Reset } from "./reset";
import { addScheduleRoutes } from "./schedules";
import { addRuntimeRoutes } from "./runtime";
import { addSettingsRoutes } from "./settings";
import { SkillTable } from "./skill-table";
import { addSkillRoutes } from "./skills";
import { SopTable } from "./sop-table";
import { addSopRoutes } from "./sops";
import { addTerminalRoutes } from "./terminal";
import { ThreadTable } from "./thread-table";
import { addThreadRoutes } from "./threads";
import { addWebhookRoutes } from "./webhooks";
import { addTraceRoutes } from "./trace";
import { addWechatRoutes } from "./wechat";
import { addWorkRoutes } from "./work";

/** Adds every /api/ route; returns one reset for all of their data. */
export function addApiRoutes(router: Router, steps: StreamSteps, sockets: Router<UpgradeHandler>, terminalShell: readonly string[]): Reset {
  addHealthRoutes(router);
  const files = new FileStore();
  addFileRoutes(router, files);
  addEnvToolRoutes(router);
  addRuntimeRoutes(router);
  const threads = new ThreadTable();
  const sops = new SopTable();
  const providers = new ProviderTable();
  const workDirs = new Map<string, string>();
  addTerminalRoutes(sockets, terminalShell, (id) => workDirs.get(id) || threads.workDir(id));
  addFileContentRoutes(router, files);
  const skills = new SkillTable(files);
  addSkillRoutes(router, skills, steps);
  const chatRuns = new ChatRuns(paceFactorOf(process.env), (path, content) => files.write(resolvePath(path), Buffer.from(content, "utf8")));
  addTraceRoutes(router, threads, chatRuns);
  const resets = [
    files.reset,
    skills.reset,
    addSettingsRoutes(router),
    addChatRoutes(router, threads, chatRuns),
    addThreadRoutes(router, threads),
    addModelRoutes(router, providers),
    addWechatRoutes(router),
    addComposerRoutes(router, sops, skills, workDirs),
    addWorkRoutes(router, files, steps),
    addGoalRoutes(router),
    addMemoryRoutes(router),
    addSopRoutes(router, sops),
    addProviderSummaryRoutes(router, providers),
    addScheduleRoutes(router, steps),
    addMcpRoutes(router),
    addChannelRoutes(router, steps),
    addWebhookRoutes(router),
    addBrowserRoutes(router),
    addInfographicRoutes(router),
  ];
  return () => resets.forEach((reset) => reset());
}
