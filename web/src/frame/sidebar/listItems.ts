// The conversation list as one flat run of items in display order, as the windowed list draws
// it: section headings, date-group toggles, conversation rows (children after their parents) and
// channel rows, each with the section it belongs to and its height.

import type { Conversation } from "../../api";
import type { DateGroup } from "./dateGroups";
import type { ThreadNode, ThreadSections } from "./threadSections";

/** The section an item is drawn in: "pinned", "channel:{id}" or "group:{name}". */
export type SectionKey = "pinned" | `channel:${string}` | `group:${DateGroup}`;

interface ItemBase {
  key: string;
  section: SectionKey;
}

export type ListItem =
  | (ItemBase & { kind: "heading"; text: "置顶" | "渠道"; count?: number })
  | (ItemBase & { kind: "group"; group: DateGroup; count: number; folded: boolean })
  /** `position` counts the rows before this one, for the entry animation. */
  | (ItemBase & { kind: "thread"; node: ThreadNode; isChild: boolean; folded: boolean; position: number })
  | (ItemBase & { kind: "channel"; thread: Conversation; channelId: string; position: number });

export const HEADING_HEIGHT = 34;
const ROW_HEIGHT = 36;
const CHILD_ROW_HEIGHT = 32;

export function itemHeight(item: ListItem): number {
  if (item.kind === "heading" || item.kind === "group") return HEADING_HEIGHT;
  return item.kind === "thread" && item.isChild ? CHILD_ROW_HEIGHT : ROW_HEIGHT;
}

/** Items that take the focus: the date-group toggles and the rows. */
export function isFocusStop(item: ListItem): boolean {
  return item.kind !== "heading";
}

export function listItems(
  sections: ThreadSections,
  foldedGroups: ReadonlySet<DateGroup>,
  foldedParents: ReadonlySet<string>,
): ListItem[] {
  const items: ListItem[] = [];
  let position = 0;
  const addNode = (node: ThreadNode, section: SectionKey, isChild: boolean) => {
    const folded = foldedParents.has(node.thread.id);
    const key = `${isChild ? "child" : "row"}:${node.thread.id}`;
    items.push({ kind: "thread", key, section, node, isChild, folded, position: position++ });
    if (!folded) node.children.forEach((child) => addNode(child, section, true));
  };

  if (sections.pinned.length > 0) {
    items.push({ kind: "heading", key: "heading:pinned", section: "pinned", text: "置顶", count: sections.pinned.length });
    sections.pinned.forEach((node) => addNode(node, "pinned", false));
  }
  for (const { channelId, threads } of sections.channels) {
    const section: SectionKey = `channel:${channelId}`;
    items.push({ kind: "heading", key: `heading:${section}`, section, text: "渠道" });
    for (const thread of threads) {
      items.push({ kind: "channel", key: `channel-row:${thread.id}`, section, thread, channelId, position: position++ });
    }
  }
  for (const { group, nodes } of sections.groups) {
    const section: SectionKey = `group:${group}`;
    const folded = foldedGroups.has(group);
    items.push({ kind: "group", key: `heading:${section}`, section, group, count: nodes.length, folded });
    if (!folded) nodes.forEach((node) => addNode(node, section, false));
  }
  return items;
}
