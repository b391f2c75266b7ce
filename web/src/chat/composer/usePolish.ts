// "Polish": the server rewrites the input; the result replaces it live, and the
// text before polishing can be brought back for a few seconds.

import { useCallback, useEffect, useRef, useState, type RefObject } from "react";
import { streamPolish } from "../../api";
import { cloneContent, placeCaretAtEnd, restoreContent, setEditorText } from "./editorDom";
import { serialiseNodes } from "./serialise";
import { useTimedValue } from "./useTimedValue";

export const POLISH_UNDO_MS = 6_000;
export const POLISH_FAILURE_MS = 4_000;

export function usePolish(editor: RefObject<HTMLDivElement | null>, onContentChange: () => void) {
  const [polishing, setPolishing] = useState(false);
  const [undo, setUndo] = useTimedValue<Node[]>(POLISH_UNDO_MS);
  const [failed, setFailed] = useTimedValue<true>(POLISH_FAILURE_MS);
  const controller = useRef<AbortController | null>(null);

  useEffect(() => () => controller.current?.abort(), []);

  const start = useCallback(async () => {
    const element = editor.current;
    if (!element) return;
    const text = serialiseNodes(element.childNodes).trim();
    if (text === "") return;
    const before = cloneContent(element);
    const abort = new AbortController();
    controller.current = abort;
    setUndo(null);
    setFailed(null);
    setPolishing(true);
    let result = "";
    try {
      await streamPolish(
        text,
        (delta) => {
          result += delta;
          setEditorText(element, result);
          element.scrollTop = element.scrollHeight;
        },
        abort.signal,
      );
      if (abort.signal.aborted) return;
      if (result.trim() === "") {
        restoreContent(element, before);
      } else {
        setEditorText(element, result.trim());
        setUndo(before);
      }
    } catch {
      if (abort.signal.aborted) return;
      restoreContent(element, before);
      setFailed(true);
    } finally {
      if (controller.current === abort) controller.current = null;
      setPolishing(false);
      placeCaretAtEnd(element);
      onContentChange();
    }
  }, [editor, onContentChange, setUndo, setFailed]);

  const undoPolish = useCallback(() => {
    const element = editor.current;
    if (!element || !undo) return;
    restoreContent(element, undo);
    setUndo(null);
    placeCaretAtEnd(element);
    onContentChange();
  }, [editor, undo, setUndo, onContentChange]);

  /** Drops the undo, as after sending or switching conversations; a running polish is stopped. */
  const reset = useCallback(() => {
    controller.current?.abort();
    controller.current = null;
    setUndo(null);
  }, [setUndo]);

  return { polishing, canUndo: undo !== null, failed: failed !== null, start, undo: undoPolish, reset };
}
