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

/** Pinned first, then newest `updated_at` (compared as text); equal keys keep their order. */
export function sortThreads(list: readonly Conversation[]): Conversation[] {
  return [...list].sort((a, b) => {
    if (a.pinned !== b.pinned) return a.pinned ? -1 : 1;
    const left = a.updated_at ?? "";
    const right = b.updated_at ?? "";
    return left === right ? 0 : left < right ? 1 : -1;
  });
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

/** A next page merged into the loaded list: changed records replaced, new ones added, then sorted. */
export function mergeNextPage(existing: Conversation[], more: readonly Conversation[]): Conversation[] {
  const byId = new Map(existing.map((record) => [record.id, record]));
  for (const record of more) {
    const old = byId.get(record.id);
    if (!old || !sameThread(old, record)) byId.set(record.id, record);
  }
  const merged = sortThreads([...byId.values()]);
  return sameThreadList(merged, existing) ? existing : merged;
}
