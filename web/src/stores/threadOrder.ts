// The conversation list's order and its merges. Unchanged records and unchanged
// lists keep their identity, so views that select them do not re-render.

import type { Conversation } from "../api";

const COMPARED_FIELDS = [
  "id",
  "title",
  "updated_at",
  "pinned",
  "favorite",
  "parent_id",
  "bound_skill",
  "channel_id",
  "channel_peer_id",
] as const;

export function sameThread(a: Conversation, b: Conversation): boolean {
  return COMPARED_FIELDS.every((field) => a[field] === b[field]);
}

export function sameThreadList(a: readonly Conversation[], b: readonly Conversation[]): boolean {
  if (a.length !== b.length) return false;
  return a.every((record, index) => {
    const other = b[index] as Conversation;
    return record === other || sameThread(record, other);
  });
}

/** Pinned first, then newest `updated_at` (compared as text): negative when `a` goes before `b`. */
export function compareThreads(a: Conversation, b: Conversation): number {
  if (a.pinned !== b.pinned) return a.pinned ? -1 : 1;
  const left = a.updated_at ?? "";
  const right = b.updated_at ?? "";
  return left === right ? 0 : left < right ? 1 : -1;
}

/** The list in display order; equal keys keep their order. */
export function sortThreads(list: readonly Conversation[]): Conversation[] {
  return [...list].sort(compareThreads);
}

/**
 * A fresh first page (in display order) merged into the loaded list: the page replaces the part
 * of the list it covers, and records loaded by paging beyond it stay at the end.
 */
export function mergeFirstPage(existing: Conversation[], fresh: readonly Conversation[]): Conversation[] {
  const covered = new Set(
    (existing.length <= fresh.length ? existing : sortThreads(existing).slice(0, fresh.length)).map((t) => t.id),
  );
  const byId = new Map(existing.map((record) => [record.id, record]));
  const freshIds = new Set(fresh.map((record) => record.id));
  const merged = fresh.map((record) => {
    const old = byId.get(record.id);
    return old && sameThread(old, record) ? old : record;
  });
  for (const record of existing) {
    if (!freshIds.has(record.id) && !covered.has(record.id)) merged.push(record);
  }
  return sameThreadList(merged, existing) ? existing : merged;
}

/** The first index of the sorted `list` at or after `from` that `record` goes before (after equal keys). */
function insertionPoint(list: readonly Conversation[], record: Conversation, from: number): number {
  let low = from;
  let high = list.length;
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (compareThreads(record, list[middle] as Conversation) < 0) high = middle;
    else low = middle + 1;
  }
  return low;
}

/**
 * A next page merged into the sorted list without sorting the list again: unchanged records stay
 * as they are, a changed record whose order keys are the same is replaced in place, and new
 * records and those that moved are merged in from the sorted page, after loaded records with
 * equal keys. The list object stays the same when nothing changed.
 */
export function mergeNextPage(existing: Conversation[], more: readonly Conversation[]): Conversation[] {
  const incoming = new Map(more.map((record) => [record.id, record]));
  const replaced = new Map<string, Conversation>();
  const moved = new Set<string>();
  for (const old of existing) {
    const record = incoming.get(old.id);
    if (!record) continue;
    incoming.delete(old.id);
    if (sameThread(old, record)) continue;
    if (compareThreads(old, record) === 0) replaced.set(old.id, record);
    else {
      moved.add(old.id);
      incoming.set(record.id, record);
    }
  }
  if (incoming.size === 0 && replaced.size === 0) return existing;

  const kept =
    replaced.size === 0 && moved.size === 0
      ? existing
      : existing.flatMap((record) => (moved.has(record.id) ? [] : [replaced.get(record.id) ?? record]));
  const page = sortThreads([...incoming.values()]);
  const runs: Conversation[][] = [];
  let at = 0;
  for (const record of page) {
    const point = insertionPoint(kept, record, at);
    runs.push(kept.slice(at, point), [record]);
    at = point;
  }
  runs.push(kept.slice(at));
  return runs.flat();
}
