// The one client of the server routes the pages share. Answers whose shape belongs
// to a page come back as parsed JSON (unknown); the page narrows them.

import { browser } from "./browser";
import { channels } from "./channels";
import { fileCalls } from "./files";
import { mcp } from "./mcp";
import { memories, modelCalls, subscription } from "./models";
import { oauth, providers } from "./providers";
import { scheduleCalls } from "./schedules";
import { settingsCalls } from "./settings";
import { skills, sops } from "./skills";
import { startupCalls } from "./startup";
import { goal, threadCalls } from "./threads";
import { webhooks } from "./webhooks";
import { wechat } from "./wechat";
import { work } from "./work";

export const apiClient = {
  ...threadCalls,
  ...modelCalls,
  ...fileCalls,
  ...scheduleCalls,
  ...startupCalls,
  goal,
  memories,
  wechat,
  subscription,
  oauth,
  providers,
  settings: settingsCalls,
  sops,
  skills,
  browser,
  webhooks,
  channels,
  mcp,
  work,
};
