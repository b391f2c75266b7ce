// The repository listing and the import stream of the stand-in: a fixed listing for any
// repository address, and an import that takes two files per entry. An entry whose name a new
// skill may not take (not a slug, an installed skill's, or an earlier entry's) is refused before
// any of its files; one whose name holds "broken" fails after them.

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

interface Entry {
  name: string;
  size: number;
  source: string;
  /** Why the entry is not installed, decided before the import starts; "" when it may be. */
  refusal: string;
}

/** The chosen entries in order, each checked against the installed skills and the entries before it. */
function entriesOf(items: unknown[], skills: SkillTable): Entry[] {
  const taken = new Set<string>();
  return items.filter(isRecord).map((item) => {
    const name = String(item.name ?? "");
    const refusal = skills.refusalOfNewName(name, taken)?.error ?? "";
    taken.add(name);
    return { name, size: typeof item.size === "number" ? item.size : 1024, source: String(item.source ?? ""), refusal };
  });
}

export async function playImport(res: ServerResponse, items: unknown[], skills: SkillTable, steps: StreamSteps): Promise<void> {
  const entries = entriesOf(items, skills);
  const stream = openEventStream(res);
  const total = entries.filter((entry) => entry.refusal === "").length * FILES_PER_ENTRY;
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
  for (const { name, size, source, refusal } of entries) {
    if (refusal !== "") {
      errors.push({ name, error: refusal });
      await send({ type: "skill_error", name });
      continue;
    }
    for (let file = 0; file < FILES_PER_ENTRY; file++) {
      completed += 1;
      bytes += size / FILES_PER_ENTRY;
      await send({ type: "file", completed_files: completed, total_files: total, skill: name, ts: start + completed * FILE_SECONDS, cumulative_bytes: bytes });
    }
    if (name.includes("broken")) {
      errors.push({ name, error: "缺少 SKILL.md" });
      await send({ type: "skill_error", name });
    } else {
      skills.add({ name, title: name, description: `从 ${source} 导入`, source });
      installed.push(name);
      await send({ type: "skill_done", name });
    }
  }
  await send({ type: "done", installed, errors });
  stream.end();
}
