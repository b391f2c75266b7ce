// What the chat composer asks of the server: the working folder of a conversation,
// "polish", and the skills and SOPs it can insert.

import { setTimeout as sleep } from "node:timers/promises";
import { paceFactorOf } from "../agent/pace";
import { readJsonBody } from "../http/body";
import { isRecord, sendError, sendJson, sendText } from "../http/json";
import type { Router } from "../http/router";
import { openEventStream } from "../http/sse";
import { contextItems } from "./composer-catalogue";
import { polishEvents } from "./composer-polish";
import type { Reset } from "./reset";
import type { SkillTable } from "./skill-table";
import type { SopTable } from "./sop-table";

const POLISH_PAUSE_MS = 25;

export function addComposerRoutes(router: Router, sops: SopTable, skills: SkillTable, workDirs = new Map<string, string>()): Reset {
  const pace = paceFactorOf(process.env);

  router.add("GET", "/api/threads/{id}/workdir", ({ res, params }) => {
    sendJson(res, 200, { work_dir: workDirs.get(params.id ?? "") ?? "" });
  });

  router.add("PUT", "/api/threads/{id}/workdir", async ({ req, res, params }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendError(res, body.status, body.error);
    const path = isRecord(body.value) ? body.value.path : undefined;
    if (typeof path !== "string") return sendError(res, 422, "path 须为文本");
    const workDir = path.trim();
    workDirs.set(params.id ?? "", workDir);
    sendJson(res, 200, { work_dir: workDir });
  });

  router.add("POST", "/api/polish", async ({ req, res }) => {
    const body = await readJsonBody(req);
    if (!body.ok) return sendText(res, body.status, body.error);
    const text = isRecord(body.value) ? body.value.text : undefined;
    if (typeof text !== "string" || text.trim() === "") return sendText(res, 422, "没有需要润色的内容");
    const stream = openEventStream(res);
    for (const event of polishEvents(text)) {
      if (res.destroyed) return;
      await sleep(POLISH_PAUSE_MS * pace);
      stream.send(event);
    }
    stream.end();
  });

  router.add("GET", "/api/context-items", ({ res }) => sendJson(res, 200, { items: contextItems(skills.list(), sops.records()) }));

  return () => workDirs.clear();
}
