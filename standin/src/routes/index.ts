import type { StreamSteps } from "../control/stream-steps";
import type { Router } from "../http/router";
import { addBrowserRoutes } from "./browser";
import { addChannelRoutes } from "./channels";
import { addChatRoutes } from "./chat";
import { addComposerRoutes } from "./composer";
import { addEnvToolRoutes } from "./env-tools";
import { addFileContentRoutes } from "./file-contents";
import { FileStore } from "./file-store";
import { addFileRoutes } from "./files";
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
import { ThreadTable } from "./thread-table";
import { addThreadRoutes } from "./threads";
import { addWebhookRoutes } from "./webhooks";
import { addWechatRoutes } from "./wechat";
import { addWorkRoutes } from "./work";

/** Adds every /api/ route; returns one reset for all of their data. */
export function addApiRoutes(router: Router, steps: StreamSteps): Reset {
  addHealthRoutes(router);
  const files = new FileStore();
  addFileRoutes(router, files);
  addEnvToolRoutes(router);
  addRuntimeRoutes(router);
  const threads = new ThreadTable();
  const sops = new SopTable();
  const providers = new ProviderTable();
  addFileContentRoutes(router, files);
  const skills = new SkillTable(files);
  addSkillRoutes(router, skills, steps);
  const resets = [
    files.reset,
    skills.reset,
    addSettingsRoutes(router),
    addChatRoutes(router, threads, files),
    addThreadRoutes(router, threads),
    addModelRoutes(router, providers),
    addWechatRoutes(router),
    addComposerRoutes(router, sops, skills),
    addWorkRoutes(router, files),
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
