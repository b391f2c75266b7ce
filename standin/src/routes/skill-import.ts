// The repository listing and the import stream of the stand-in: a fixed listing for any
// repository address, and an import that takes two files per entry. An entry whose name holds
// "broken" fails.

import type { ServerResponse } from "node:http";
import type { StreamSteps } from "../control/stream-steps";
import { isRecord } from "../http/json";
import { openEventStream } from "../http/sse";
import type { SkillTable } from "./skill-table";

export const IMPORT_STREAM = "skills-import";

const LISTING = [
  { name: "My PDF Tool!!", size: 2048, path: "skills/my-pdf-tool" },
  { name: "csv-clean", size: 1536, path: "skills/csv-clean" },
  { name: "broken-skill", size: 512, path: "skills/broken-skill" },
];

const FILES_PER_ENTRY = 2;
/** Seconds between two file events, as their `ts` says. */
const FILE_SECONDS = 1.5;

/** The listing of a repository address, or the text of its refusal. */
export function listingOf(url: string): { items: unknown[]; total: number } | string {
  if (!/^https:\/\/github\.com\/[^/]+\/[^/]+/.test(url)) return "不是有效的 GitHub 仓库地址";
  if (url.includes("/empty")) return { items: [], total: 0 };
  return { items: LISTING, total: LISTING.length };
}

export async function playImport(res: ServerResponse, items: unknown[], skills: SkillTable, steps: StreamSteps): Promise<void> {
  const entries = items.filter(isRecord);
  const stream = openEventStream(res);
  const total = entries.length * FILES_PER_ENTRY;
  const send = async (event: unknown) => {
    await steps.pass(IMPORT_STREAM);
    if (!res.destroyed) stream.send(event);
  };
  await send({ type: "plan", total_files: total });
  const installed: string[] = [];
  const errors: Array<{ name: string; error: string }> = [];
  let completed = 0;
  let bytes = 0;
  const start = 1_767_225_600;
  for (const entry of entries) {
    const name = String(entry.name ?? "");
    const size = typeof entry.size === "number" ? entry.size : 1024;
    for (let file = 0; file < FILES_PER_ENTRY; file++) {
      completed += 1;
      bytes += size / FILES_PER_ENTRY;
      await send({ type: "file", completed_files: completed, total_files: total, skill: name, ts: start + completed * FILE_SECONDS, cumulative_bytes: bytes });
    }
    if (name.includes("broken")) {
      errors.push({ name, error: "缺少 SKILL.md" });
      await send({ type: "skill_error", name });
    } else {
      skills.add({ name, title: name, description: `从 ${String(entry.source ?? "")} 导入`, source: String(entry.source ?? "") });
      installed.push(name);
      await send({ type: "skill_done", name });
    }
  }
  await send({ type: "done", installed, errors });
  stream.end();
}
