// The "composer-prefill" window event: a starter card or another module fills the editor.

import { useEffect, useRef, useState, type RefObject } from "react";
import { placeCaretAtEnd, setEditorText } from "./editorDom";

export const PREFILL_EVENT = "composer-prefill";
const FLASH_MS = 240;

export interface PrefillTargets {
  editor: RefObject<HTMLDivElement | null>;
  frame: RefObject<HTMLDivElement | null>;
  /** Prefills are ignored while this answers true (a run is going on, or the input is being polished). */
  refused: () => boolean;
  onFilled: () => void;
}

/** Listens for prefills; answers whether the frame flashes right now. */
export function usePrefill({ editor, frame, refused, onFilled }: PrefillTargets): boolean {
  const [flash, setFlash] = useState(false);
  const latest = useRef({ refused, onFilled });
  latest.current = { refused, onFilled };

  useEffect(() => {
    let timer: ReturnType<typeof setTimeout> | undefined;
    const onPrefill = (event: Event) => {
      const text = (event as CustomEvent<{ text?: unknown }>).detail?.text;
      const element = editor.current;
      if (!element || typeof text !== "string" || latest.current.refused()) return;
      setEditorText(element, text);
      element.focus();
      placeCaretAtEnd(element);
      latest.current.onFilled();
      setFlash(true);
      clearTimeout(timer);
      timer = setTimeout(() => setFlash(false), FLASH_MS);
      const box = frame.current?.getBoundingClientRect();
      if (box && (box.top < 0 || box.bottom > window.innerHeight)) frame.current?.scrollIntoView({ block: "nearest" });
    };
    window.addEventListener(PREFILL_EVENT, onPrefill);
    return () => {
      window.removeEventListener(PREFILL_EVENT, onPrefill);
      clearTimeout(timer);
    };
  }, [editor, frame]);

  return flash;
}
