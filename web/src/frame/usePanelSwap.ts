import { useEffect, useState } from "react";

export const PANEL_LEAVE_MS = 140;

/** The content kind to show: a change first lets the old content fade out, then shows the new. */
export function usePanelSwap<K>(kind: K): { shown: K; leaving: boolean } {
  const [shown, setShown] = useState(kind);
  useEffect(() => {
    if (Object.is(kind, shown)) return;
    const timer = setTimeout(() => setShown(kind), PANEL_LEAVE_MS);
    return () => clearTimeout(timer);
  }, [kind, shown]);
  return { shown, leaving: !Object.is(kind, shown) };
}
