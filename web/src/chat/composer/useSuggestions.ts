// The "@" file list and the "/" command list under the caret.

import { useCallback, useEffect, useMemo, useRef, useState, type RefObject } from "react";
import { apiClient } from "../../api";
import { fileChip } from "./chipElement";
import { matchingCommands, type ComposerCommand } from "./commands";
import { caretText, replaceWithChip, replaceWithText } from "./editorDom";
import { cycleIndex, type KeyContext } from "./keyboard";
import { MentionSearch, type SearchEntry } from "./mentionSearch";
import { detectTrigger, type Trigger } from "./triggers";

export const BLUR_CLOSE_MS = 120;

interface Found {
  entries: SearchEntry[];
  query: string;
}

/** The file list also stands open without entries; an empty command list is not shown. */
function listShown(trigger: Trigger | null, count: number): KeyContext["list"] {
  if (trigger === null) return "none";
  if (count > 0) return "entries";
  return trigger.kind === "mention" ? "empty" : "none";
}

export function useSuggestions(editor: RefObject<HTMLDivElement | null>, workDir: string, onContentChange: () => void) {
  const [trigger, setTrigger] = useState<Trigger | null>(null);
  const [selected, setSelected] = useState(0);
  // Null until a search answers in this opening of the list: the list says 加载中… until then.
  const [found, setFound] = useState<Found | null>(null);
  const search = useMemo(
    () => new MentionSearch((root, q, signal) => apiClient.fsSearch(root, q, 50, signal), (entries, query) => setFound({ entries, query })),
    [],
  );
  const shown = useRef<Trigger | null>(null);
  const blurTimer = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => () => search.cancel(), [search]);

  const close = useCallback(() => {
    search.cancel();
    shown.current = null;
    setTrigger(null);
    setFound(null);
  }, [search]);

  /** Reads the trigger before the caret after every input. */
  const update = useCallback(() => {
    const element = editor.current;
    const caret = element ? caretText(element) : null;
    const next = caret ? detectTrigger(caret.before) : null;
    const previous = shown.current;
    if (next?.kind !== previous?.kind || next?.query !== previous?.query) setSelected(0);
    shown.current = next;
    setTrigger(next);
    if (next?.kind === "mention" && workDir) search.update(workDir, next.query);
    else {
      search.cancel();
      setFound(null);
    }
  }, [editor, search, workDir]);

  const commands: ComposerCommand[] = trigger?.kind === "command" ? matchingCommands(trigger.query) : [];
  const files = trigger?.kind === "mention" && workDir ? (found?.entries ?? []) : [];
  const count = trigger?.kind === "command" ? commands.length : files.length;

  /** Replaces the trigger text before the caret. */
  const replaceTrigger = (apply: (node: Text, start: number, end: number) => void) => {
    const element = editor.current;
    const caret = element ? caretText(element) : null;
    const current = caret ? detectTrigger(caret.before) : null;
    if (caret && current) apply(caret.node, current.start, caret.offset);
    close();
    onContentChange();
  };

  const pickFile = (entry: SearchEntry) =>
    replaceTrigger((node, start, end) => replaceWithChip(node, start, end, fileChip(entry.rel_path, entry.path, entry.name)));
  const pickCommand = (command: ComposerCommand) => replaceTrigger((node, start, end) => replaceWithText(node, start, end, command.insert));

  const pick = (index: number) => {
    if (trigger?.kind === "command") {
      const command = commands[index] ?? commands[0];
      if (command) pickCommand(command);
    } else {
      const entry = files[index] ?? files[0];
      if (entry) pickFile(entry);
    }
  };

  const onBlur = () => {
    if (blurTimer.current !== null) clearTimeout(blurTimer.current);
    blurTimer.current = setTimeout(close, BLUR_CLOSE_MS);
  };
  const onFocus = () => {
    if (blurTimer.current !== null) clearTimeout(blurTimer.current);
    blurTimer.current = null;
  };

  return {
    trigger,
    selected,
    setSelected,
    files,
    /** Null until the open list's first search answers. */
    filesQuery: found?.query ?? null,
    commands,
    /** What the list under the caret shows; with entries the arrow keys and Enter belong to it. */
    list: listShown(trigger, count),
    move: (step: 1 | -1) => setSelected((index) => cycleIndex(index, count, step)),
    pick,
    close,
    update,
    onBlur,
    onFocus,
  };
}
