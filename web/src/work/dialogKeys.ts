import { useEffect, type KeyboardEvent, type RefObject } from "react";

const FOCUS_DELAY_MS = 40;

/** Gives the field the focus shortly after its dialog opens, once the dialog has settled. */
export function useFocusOnOpen(open: boolean, field: RefObject<HTMLElement>) {
  useEffect(() => {
    if (!open) return;
    const timer = window.setTimeout(() => field.current?.focus(), FOCUS_DELAY_MS);
    return () => window.clearTimeout(timer);
  }, [open, field]);
}

/** Ctrl+Enter or ⌘+Enter. */
export const isSubmitChord = (event: KeyboardEvent) => event.key === "Enter" && (event.ctrlKey || event.metaKey);
