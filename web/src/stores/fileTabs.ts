// The tab list of the file panel as pure functions of the list.

import type { FileType } from "./fileTypes";

export interface FileTab {
  path: string;
  name: string;
  ext: string;
  type: FileType | "goal";
}

export interface TabList {
  tabs: FileTab[];
  activeTab: string | null;
}

export const GOAL_TAB: FileTab = { path: "goal://current", name: "目标", ext: "", type: "goal" };

/** The tab of `tab.path` made active, appended when it is not open yet. */
export function openTab(list: TabList, tab: FileTab): TabList {
  const open = list.tabs.some((t) => t.path === tab.path);
  return { tabs: open ? list.tabs : [...list.tabs, tab], activeTab: tab.path };
}

/** Without the tab of `path`; a closed active tab hands over to the one now at its place, else the last. */
export function closeTab(list: TabList, path: string): TabList {
  const index = list.tabs.findIndex((t) => t.path === path);
  if (index < 0) return list;
  const tabs = list.tabs.filter((t) => t.path !== path);
  if (list.activeTab !== path) return { tabs, activeTab: list.activeTab };
  return { tabs, activeTab: (tabs[index] ?? tabs[tabs.length - 1])?.path ?? null };
}

/** The tab of `path` moved in front of the tab `before`, or to the end when `before` names none. */
export function reorderTab(tabs: FileTab[], path: string, before: string | null): FileTab[] {
  const moving = tabs.find((t) => t.path === path);
  if (!moving || before === path) return tabs;
  const rest = tabs.filter((t) => t.path !== path);
  const at = rest.findIndex((t) => t.path === before);
  return at < 0 ? [...rest, moving] : [...rest.slice(0, at), moving, ...rest.slice(at)];
}
