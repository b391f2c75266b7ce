// The file tree's state: its root (the conversation's working folder, else the
// server's default root), the loaded listings, the expanded folders and the search.

import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { apiClient } from "../../api";
import { useWorkDir } from "../../chat/composer/workDirStore";
import { GOAL_TAB } from "../../stores/fileTabs";
import { fileTabStore, useFileTabStore } from "../../stores/fileTabStore";
import { foldersToExpand, searchMatches, type TreeEntry } from "./treeModel";

export const LIST_FAILED_TEXT = "无法读取目录";

function entriesOf(answer: unknown): TreeEntry[] {
  const entries = (answer as { entries?: unknown } | null)?.entries;
  return Array.isArray(entries)
    ? entries.filter((entry): entry is TreeEntry => typeof entry?.path === "string" && typeof entry?.name === "string")
    : [];
}

/** The folder the tree shows: the working folder, else the default root ("" when that fails); null until known. */
function useTreeRoot(): string | null {
  const workDir = useWorkDir((s) => s.workDir);
  const [fallback, setFallback] = useState<string | null>(null);
  useEffect(() => {
    if (workDir !== "" || fallback !== null) return;
    let live = true;
    apiClient
      .fsDefaultRoot()
      .then((path) => live && setFallback(typeof path === "string" ? path : ""))
      .catch(() => live && setFallback(""));
    return () => {
      live = false;
    };
  }, [workDir, fallback]);
  return workDir !== "" ? workDir : fallback;
}

export function useFileTree() {
  const root = useTreeRoot();
  const activeTab = useFileTabStore((s) => s.activeTab);
  const treeRefreshVersion = useFileTabStore((s) => s.treeRefreshVersion);
  const [loaded, setLoaded] = useState<ReadonlyMap<string, TreeEntry[]>>(new Map());
  const [expanded, setExpanded] = useState<ReadonlySet<string>>(new Set());
  const [loading, setLoading] = useState<ReadonlySet<string>>(new Set());
  const [error, setError] = useState("");
  const [searchText, setSearchText] = useState("");
  const pending = useRef(new Map<string, Promise<void>>());
  const generation = useRef(0);

  /** Lists a folder; a listing of the same folder under way is shared. */
  const list = useCallback((folder: string): Promise<void> => {
    const running = pending.current.get(folder);
    if (running) return running;
    const mine = generation.current;
    setLoading((now) => new Set(now).add(folder));
    const job = apiClient
      .fsList(folder, false)
      .then((answer) => {
        if (mine !== generation.current) return;
        setLoaded((now) => new Map(now).set(folder, entriesOf(answer)));
        setError("");
      })
      .catch(() => {
        if (mine === generation.current) setError(LIST_FAILED_TEXT);
      })
      .finally(() => {
        pending.current.delete(folder);
        setLoading((now) => {
          const next = new Set(now);
          next.delete(folder);
          return next;
        });
      });
    pending.current.set(folder, job);
    return job;
  }, []);

  // A new root starts the tree afresh.
  useEffect(() => {
    generation.current++;
    pending.current.clear();
    setLoaded(new Map());
    setExpanded(new Set());
    setLoading(new Set());
    setError("");
    if (root !== null && root !== "") void list(root);
  }, [root, list]);

  // The active file shows: every folder on its way is expanded and listed.
  const loadedRef = useRef(loaded);
  loadedRef.current = loaded;
  useEffect(() => {
    if (root === null || activeTab === null || activeTab === GOAL_TAB.path) return;
    const folders = foldersToExpand(root, activeTab);
    if (folders.length === 0) return;
    setExpanded((now) => new Set([...now, ...folders]));
    folders.filter((folder) => !loadedRef.current.has(folder)).forEach((folder) => void list(folder));
  }, [root, activeTab, list]);

  const expandedRef = useRef(expanded);
  expandedRef.current = expanded;
  const relist = useCallback(async () => {
    if (root === null || root === "") return;
    await Promise.all([root, ...expandedRef.current].map((folder) => list(folder)));
  }, [root, list]);

  const firstTreeVersion = useRef(treeRefreshVersion);
  useEffect(() => {
    if (treeRefreshVersion !== firstTreeVersion.current) void relist();
  }, [treeRefreshVersion, relist]);

  const toggle = useCallback(
    (folder: string) => {
      const opening = !expandedRef.current.has(folder);
      setExpanded((now) => {
        const next = new Set(now);
        if (opening) next.add(folder);
        else next.delete(folder);
        return next;
      });
      if (opening && !loadedRef.current.has(folder)) void list(folder);
    },
    [list],
  );

  const refresh = useCallback(async () => {
    await relist();
    fileTabStore.refreshFiles();
  }, [relist]);

  const matches = useMemo(() => (root ? searchMatches(loaded, root, searchText) : new Set<string>()), [loaded, root, searchText]);

  return {
    root,
    loaded,
    expanded,
    loading,
    error,
    searchText,
    setSearchText,
    searching: searchText.trim() !== "",
    matches,
    toggle,
    refresh,
    rootLoading: root !== null && loading.has(root),
  };
}

export type FileTreeState = ReturnType<typeof useFileTree>;
