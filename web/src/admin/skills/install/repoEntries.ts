// The entries of a repository listing, renamed by the slug rule and sent back with their source.

import { isRecord, numberOf } from "../../recordFields";
import { entryName } from "./slug";

export type RepoEntry = Record<string, unknown> & { name: string; size: number };

export function readListing(answer: unknown): { entries: RepoEntry[]; total: number } {
  const record = isRecord(answer) ? answer : {};
  const items = Array.isArray(record.items) ? record.items.filter(isRecord) : [];
  const entries = items.map((item) => ({ ...item, name: entryName(String(item.name ?? "")), size: numberOf(item.size) ?? 0 }));
  return { entries, total: numberOf(record.total) ?? entries.length };
}

export const sizeText = (bytes: number) => `${(bytes / 1024).toFixed(1)} KB`;

/** The chosen entries as the import sends them, in the listing's order. */
export function importItems(entries: readonly RepoEntry[], chosen: ReadonlySet<string>, source: string): RepoEntry[] {
  return entries.filter((entry) => chosen.has(entry.name)).map((entry) => ({ ...entry, source }));
}
