// The tabs of the right-hand file panel, with per-file viewer modes, unsaved texts
// and the counters that viewers and the tree watch to reload.

import { createStore, useStore } from "./createStore";
import { closeTab, GOAL_TAB, openTab, reorderTab, type FileTab } from "./fileTabs";
import { baseName, fileExtension, fileTypeOf } from "./fileTypes";

export interface FileTabState {
  tabs: FileTab[];
  activeTab: string | null;
  isOpen: boolean;
  showTree: boolean;
  viewerModes: Record<string, string>;
  dirtyPaths: Record<string, true>;
  drafts: Record<string, string>;
  refreshVersion: number;
  treeRefreshVersion: number;
}

export const initialFileTabState: FileTabState = {
  tabs: [],
  activeTab: null,
  isOpen: false,
  showTree: false,
  viewerModes: {},
  dirtyPaths: {},
  drafts: {},
  refreshVersion: 0,
  treeRefreshVersion: 0,
};

function without<T>(map: Record<string, T>, key: string): Record<string, T> {
  const { [key]: _removed, ...rest } = map;
  return rest;
}

export function createFileTabStore(initial: FileTabState = initialFileTabState) {
  const store = createStore<FileTabState>(initial);
  const { setState } = store;

  return {
    ...store,
    setShowTree: (flag: boolean) => setState({ showTree: flag }),
    setViewerMode: (path: string, mode: string) =>
      setState((s) => ({ viewerModes: { ...s.viewerModes, [path]: mode } })),
    setPathDirty(path: string, flag: boolean) {
      setState((s) => {
        if (Boolean(s.dirtyPaths[path]) === flag) return {};
        return { dirtyPaths: flag ? { ...s.dirtyPaths, [path]: true } : without(s.dirtyPaths, path) };
      });
    },
    setDraft: (path: string, text: string | null) =>
      setState((s) => ({ drafts: text === null ? without(s.drafts, path) : { ...s.drafts, [path]: text } })),
    openFiles: () => setState({ isOpen: true, showTree: true }),
    openFile(path: string, options: { hideTree?: boolean } = {}) {
      const info = fileTypeOf(path);
      if (!info) return;
      const tab: FileTab = { path, name: baseName(path), ext: fileExtension(path), type: info.type };
      setState((s) => ({ ...openTab(s, tab), isOpen: true, ...(options.hideTree ? { showTree: false } : {}) }));
    },
    openGoal: () => setState((s) => ({ ...openTab(s, GOAL_TAB), isOpen: true })),
    activateTab: (path: string) =>
      setState((s) => (s.tabs.some((t) => t.path === path) ? { activeTab: path } : {})),
    reorderTab: (path: string, before: string | null) => setState((s) => ({ tabs: reorderTab(s.tabs, path, before) })),
    closeTab: (path: string) => setState((s) => closeTab(s, path)),
    close: () => setState({ isOpen: false }),
    refreshFiles: () => setState((s) => ({ refreshVersion: s.refreshVersion + 1 })),
    refreshTree: () => setState((s) => ({ treeRefreshVersion: s.treeRefreshVersion + 1 })),
  };
}

export type FileTabStore = ReturnType<typeof createFileTabStore>;

export const fileTabStore = createFileTabStore();

export function useFileTabStore<T>(selector: (state: FileTabState) => T): T {
  return useStore(fileTabStore, selector);
}
