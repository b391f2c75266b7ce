// The editor's changes: canvas edits merged into the data block after 120 ms, chooser changes
// written at once, and every change saved 700 ms later through the path's write queue.

import { useCallback, useEffect, useRef, useState, type MutableRefObject } from "react";
import { fileTabStore, useFileTabStore } from "../../stores/fileTabStore";
import { mergeData } from "./dataBlock";
import { rewriteSource, type SourceChoice } from "./rewriteSource";
import { errorText, writeSource } from "./writeSource";

const MERGE_MS = 120;
const SAVE_MS = 700;

export interface SourceEditingOptions {
  path: string;
  streaming: boolean;
  /** The latest source, which may run ahead of the displayed one. */
  latest: MutableRefObject<string>;
  /** Makes a text the displayed and latest source (it is rendered again). */
  show: (text: string) => void;
  fail: (message: string) => void;
}

export function useSourceEditing({ path, streaming, latest, show, fail }: SourceEditingOptions) {
  const [dirty, setDirtyState] = useState(false);
  const [saving, setSaving] = useState(false);
  const dirtyRef = useRef(false);
  const pending = useRef<Record<string, unknown> | null>(null);
  const sequence = useRef(0);
  const mergeTimer = useRef<ReturnType<typeof setTimeout>>();
  const saveTimer = useRef<ReturnType<typeof setTimeout>>();
  const storeDirty = useFileTabStore((state) => Boolean(state.dirtyPaths[path]));

  const setDirty = useCallback((flag: boolean) => {
    dirtyRef.current = flag;
    setDirtyState(flag);
  }, []);

  const markDirty = useCallback(() => {
    setDirty(true);
    fileTabStore.setPathDirty(path, true);
  }, [path, setDirty]);

  const mergePending = useCallback(() => {
    clearTimeout(mergeTimer.current);
    if (!pending.current) return;
    latest.current = mergeData(latest.current, pending.current);
    pending.current = null;
    fileTabStore.setDraft(path, latest.current);
  }, [latest, path]);

  const save = useCallback(
    (at: number) => {
      if (!dirtyRef.current) return;
      clearTimeout(saveTimer.current);
      setSaving(true);
      writeSource(path, latest.current, () => at === sequence.current)
        .then(
          (clean) => clean && setDirty(false),
          (error: unknown) => fail(`保存编辑失败：${errorText(error, "")}`),
        )
        .finally(() => setSaving(false));
    },
    [fail, latest, path, setDirty],
  );

  const scheduleSave = useCallback(
    (at: number) => {
      clearTimeout(saveTimer.current);
      saveTimer.current = setTimeout(() => save(at), SAVE_MS);
    },
    [save],
  );

  const canvasChanged = useCallback(
    (data: Record<string, unknown>) => {
      pending.current = data;
      markDirty();
      const at = ++sequence.current;
      clearTimeout(mergeTimer.current);
      clearTimeout(saveTimer.current);
      mergeTimer.current = setTimeout(() => {
        mergePending();
        scheduleSave(at);
      }, MERGE_MS);
    },
    [markDirty, mergePending, scheduleSave],
  );

  const choose = useCallback(
    (choice: SourceChoice) => {
      mergePending();
      const next = rewriteSource(latest.current, choice);
      if (next === latest.current) return;
      show(next);
      markDirty();
      fileTabStore.setDraft(path, next);
      scheduleSave(++sequence.current);
    },
    [latest, markDirty, mergePending, path, scheduleSave, show],
  );

  const saveNow = useCallback(() => {
    mergePending();
    fail("");
    save(sequence.current);
  }, [fail, mergePending, save]);

  // Cleared elsewhere (the tab saved or discarded the path): clean here too, unless an edit waits.
  useEffect(() => {
    if (!storeDirty && !pending.current) setDirty(false);
  }, [storeDirty, setDirty]);

  // Leaving a path while dirty writes its latest text; a failure leaves the path marked dirty.
  useEffect(
    () => () => {
      clearTimeout(saveTimer.current);
      if (dirtyRef.current) {
        mergePending();
        const text = latest.current;
        void writeSource(path, text, () => true).catch(() => undefined);
      }
      clearTimeout(mergeTimer.current);
      pending.current = null;
      sequence.current = 0;
      dirtyRef.current = false;
    },
    [latest, mergePending, path],
  );

  useEffect(() => {
    pending.current = null;
    sequence.current = 0;
    setDirty(false);
  }, [path, streaming, setDirty]);

  return { dirty, saving, markDirty, canvasChanged, choose, saveNow };
}
