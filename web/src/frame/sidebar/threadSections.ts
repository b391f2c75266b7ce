// How the sidebar arranges a mode's conversations: pinned ones, then the messaging
// channels' conversations, then date groups, with forks nested under their parents.

import type { Conversation } from "../../api";
import { DATE_GROUPS, dateGroupOf, type DateGroup } from "./dateGroups";

export interface ThreadNode {
  thread: Conversation;
  children: ThreadNode[];
}

export interface ChannelSection {
  channelId: string;
  threads: Conversation[];
}

export interface DateSection {
  group: DateGroup;
  nodes: ThreadNode[];
}

export interface ThreadSections {
  pinned: ThreadNode[];
  channels: ChannelSection[];
  groups: DateSection[];
}

/**
 * The loaded parent of each regular conversation that has one. A conversation whose chain of
 * parents leads back to itself keeps no parent, so a cycle shows its members at the top level.
 */
export function parentsOf(regular: readonly Conversation[]): Map<string, string> {
  const declared = new Map<string, string>();
  const ids = new Set(regular.map((t) => t.id));
  for (const thread of regular) {
    if (thread.parent_id !== null && thread.parent_id !== thread.id && ids.has(thread.parent_id)) {
      declared.set(thread.id, thread.parent_id);
    }
  }
  const onCycle = (id: string) => {
    const visited = new Set<string>();
    for (let at = declared.get(id); at !== undefined; at = declared.get(at)) {
      if (at === id) return true;
      if (visited.has(at)) return false;
      visited.add(at);
    }
    return false;
  };
  return new Map([...declared].filter(([id]) => !onCycle(id)));
}

function appendTo<K, V>(lists: Map<K, V[]>, key: K, value: V): void {
  const list = lists.get(key);
  if (list) list.push(value);
  else lists.set(key, [value]);
}

export function buildSections(threads: readonly Conversation[], now: Date): ThreadSections {
  const regular = threads.filter((t) => !t.channel_id);
  const parents = parentsOf(regular);
  const childrenOf = new Map<string, Conversation[]>();
  for (const thread of regular) {
    const parent = parents.get(thread.id);
    if (parent !== undefined) appendTo(childrenOf, parent, thread);
  }
  const node = (thread: Conversation): ThreadNode => ({
    thread,
    children: (childrenOf.get(thread.id) ?? []).map(node),
  });
  const topLevel = regular.filter((t) => !parents.has(t.id));

  const byChannel = new Map<string, Conversation[]>();
  for (const thread of threads) if (thread.channel_id) appendTo(byChannel, thread.channel_id, thread);
  const channels = [...byChannel].map(([channelId, list]): ChannelSection => ({ channelId, threads: list }));

  const byGroup = new Map<DateGroup, ThreadNode[]>();
  for (const thread of topLevel) {
    if (thread.pinned) continue;
    const group = dateGroupOf(thread.updated_at, now);
    appendTo(byGroup, group, node(thread));
  }

  return {
    pinned: topLevel.filter((t) => t.pinned).map(node),
    channels,
    groups: DATE_GROUPS.flatMap((group) => {
      const nodes = byGroup.get(group);
      return nodes ? [{ group, nodes }] : [];
    }),
  };
}

/** The top-level conversation under which `id` is drawn (itself when it is not a child). */
export function rootOf(id: string, parents: ReadonlyMap<string, string>): string {
  let at = id;
  for (let parent = parents.get(at); parent !== undefined; parent = parents.get(at)) at = parent;
  return at;
}
