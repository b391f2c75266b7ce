// The memory dialog's state: the overview of the open conversation, the selected
// long-term memory, the working-memory editor, and one error line.

import { useCallback, useEffect, useRef, useState } from "react";
import { apiClient } from "../../api";
import { asEntry, asOverview, type MemoryEntry, type MemoryOverview, type MemorySummary } from "./memoryRecords";

export type MemoryTab = "l2" | "l1" | "todos";

export const NARROW_WIDTH = 560;
const SAVED_MARK_MS = 1_600;

const messageOf = (error: unknown, fallback: string) => (error instanceof Error && error.message !== "" ? error.message : fallback);

export function useMemoryDialog(open: boolean, threadId: string | null) {
  const [tab, setTab] = useState<MemoryTab>("l1");
  const [overview, setOverview] = useState<MemoryOverview | null>(null);
  const [selectedId, setSelectedId] = useState<string | null>(null);
  const [entry, setEntry] = useState<MemoryEntry | null>(null);
  const [entryLoading, setEntryLoading] = useState(false);
  const [search, setSearch] = useState("");
  const [edited, setEdited] = useState("");
  const [saved, setSaved] = useState("");
  const [saving, setSaving] = useState(false);
  const [savedMark, setSavedMark] = useState(false);
  const [deleting, setDeleting] = useState(false);
  const [error, setError] = useState<string | null>(null);
  const openings = useRef(0);
  const entryRequests = useRef(0);
  const deletions = useRef(0);
  const selected = useRef<string | null>(null);
  selected.current = selectedId;

  const select = useCallback((id: string | null) => {
    setSelectedId(id);
    setEntry(null);
    const request = ++entryRequests.current;
    if (id === null) return setEntryLoading(false);
    setEntryLoading(true);
    apiClient.memories
      .read(id)
      .then((answer) => request === entryRequests.current && setEntry(asEntry(answer)))
      .catch(() => request === entryRequests.current && setError("无法读取这条记忆"))
      .finally(() => request === entryRequests.current && setEntryLoading(false));
  }, []);

  useEffect(() => {
    if (!open) return;
    const opening = ++openings.current;
    setTab("l1");
    setOverview(null);
    setError(null);
    apiClient
      .getMemory(threadId)
      .then((answer) => {
        if (opening !== openings.current) return;
        const loaded = asOverview(answer);
        setOverview(loaded);
        setEdited(loaded.working_memory);
        setSaved(loaded.working_memory);
        const keep = loaded.memories.some((memory) => memory.id === selected.current);
        if (keep) select(selected.current);
        else select(window.innerWidth > NARROW_WIDTH ? (loaded.memories[0]?.id ?? null) : null);
      })
      .catch(() => opening === openings.current && setError("记忆加载失败，请稍后重试"));
  }, [open, threadId, select]);

  useEffect(() => {
    if (!savedMark) return;
    const timer = window.setTimeout(() => setSavedMark(false), SAVED_MARK_MS);
    return () => window.clearTimeout(timer);
  }, [savedMark]);

  async function remove(memory: MemorySummary): Promise<void> {
    if (!window.confirm(`确定删除记忆「${memory.name}」？此操作不可撤销。`)) return;
    const deletion = ++deletions.current;
    setDeleting(true);
    setError(null);
    try {
      await apiClient.memories.remove(memory.id);
      if (deletion !== deletions.current) return;
      const rest = (overview?.memories ?? []).filter((m) => m.id !== memory.id);
      setOverview((current) => current && { ...current, memories: current.memories.filter((m) => m.id !== memory.id) });
      if (selected.current === memory.id) select(rest[0]?.id ?? null);
    } catch {
      if (deletion === deletions.current) setError("删除失败，请稍后重试");
    } finally {
      if (deletion === deletions.current) setDeleting(false);
    }
  }

  const unsaved = edited !== saved;

  async function saveWorking(): Promise<void> {
    if (threadId === null || saving) return;
    setSaving(true);
    setError(null);
    try {
      const answer = await apiClient.saveWorkingMemory(edited, threadId);
      const text = typeof answer === "string" ? answer : edited;
      setEdited(text);
      setSaved(text);
      setSavedMark(true);
    } catch (failure) {
      setError(messageOf(failure, "保存工作记忆失败"));
    } finally {
      setSaving(false);
    }
  }

  return {
    tab,
    setTab,
    overview,
    selectedId,
    entry,
    entryLoading,
    search,
    setSearch,
    edited,
    setEdited,
    revert: () => setEdited(saved),
    unsaved,
    saving,
    savedMark,
    deleting,
    error,
    select,
    remove,
    saveWorking,
  };
}

export type MemoryDialogState = ReturnType<typeof useMemoryDialog>;
