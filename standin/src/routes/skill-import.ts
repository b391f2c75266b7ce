// The repository listing and the import stream of the stand-in: a fixed listing for any
// repository address, and an import that takes two files per entry. An entry whose name a new
// skill may not take (not a slug, an installed skill's, or an earlier entry's) is refused before
// any of its files, and again at its install when a skill took the name meanwhile; one whose
// name holds "broken" fails after its files.

import type { ServerResponse } from "node:http";
import type { StreamSteps } from "../control/stream-steps";
import { isRecord } from "../http/json";
import { openEventStream } from "../http/sse";
import { NAME_INVALID, type NameRefusal, type SkillTable } from "./skill-table";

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

export interface ImportEntry {
  name: string;
  size: number;
  source: string;
  /** Why the entry is not installed, decided before the import starts; "" when it may be. */
  refusal: string;
}

/**
 * The chosen entries in order, each checked against the installed skills and the entries before
 * it; refused as a whole when an entry has no name that is a text (the page sends only texts).
 */
export function importEntriesOf(items: unknown[], skills: SkillTable): { entries: ImportEntry[] } | { refusal: NameRefusal } {
  const taken = new Set<string>();
  const entries: ImportEntry[] = [];
  for (const item of items) {
    const name = isRecord(item) ? item.name : undefined;
    if (!isRecord(item) || typeof name !== "string") return { refusal: { status: 422, error: NAME_INVALID } };
    const refusal = skills.refusalOfNewName(name, taken)?.error ?? "";
    taken.add(name);
    entries.push({ name, size: typeof item.size === "number" ? item.size : 1024, source: String(item.source ?? ""), refusal });
  }
  return { entries };
}

export async function playImport(res: ServerResponse, entries: readonly ImportEntry[], skills: SkillTable, steps: StreamSteps): Promise<void> {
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
  const fail = async (name: string, error: string) => {
    errors.push({ name, error });
    await send({ type: "skill_error", name });
  };
  for (const { name, size, source, refusal } of entries) {
    if (refusal !== "") {
      await fail(name, refusal);
      continue;
    }
    for (let file = 0; file < FILES_PER_ENTRY; file++) {
      completed += 1;
      bytes += size / FILES_PER_ENTRY;
      await send({ type: "file", completed_files: completed, total_files: total, skill: name, ts: start + completed * FILE_SECONDS, cumulative_bytes: bytes });
    }
    if (name.includes("broken")) {
      await fail(name, "缺少 SKILL.md");
      continue;
    }
    // The name was free when the import began; a skill the user made since keeps it.
    const outcome = skills.install({ name, title: name, description: `从 ${source} 导入`, source });
    if ("refusal" in outcome) {
      await fail(name, outcome.refusal.error);
      continue;
    }
    installed.push(name);
    await send({ type: "skill_done", name });
  }
  await send({ type: "done", installed, errors });
  stream.end();
}
