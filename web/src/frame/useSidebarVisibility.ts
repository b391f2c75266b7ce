import { useCallback, useEffect, useRef, useState } from "react";
import { readSidebarHidden, storeSidebarHidden } from "./frameStorage";

export const SIDEBAR_MARK_MS = 190;

export interface SidebarVisibility {
  hidden: boolean;
  peeking: boolean;
  /** Set for a moment after a hide or show, while the spacer animates. */
  animating: boolean;
  hide(): void;
  show(): void;
  setPeeking(peeking: boolean): void;
}

/** The hidden flag (stored), the hover peek and the animation mark of the sidebar. */
export function useSidebarVisibility(): SidebarVisibility {
  const [hidden, setHidden] = useState(readSidebarHidden);
  const [peeking, setPeeking] = useState(false);
  const [animating, setAnimating] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const change = useCallback((next: boolean) => {
    setHidden(next);
    setPeeking(false);
    setAnimating(true);
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = setTimeout(() => setAnimating(false), SIDEBAR_MARK_MS);
    storeSidebarHidden(next);
  }, []);

  useEffect(() => () => {
    if (timer.current !== null) clearTimeout(timer.current);
  }, []);

  return {
    hidden,
    peeking,
    animating,
    hide: useCallback(() => change(true), [change]),
    show: useCallback(() => change(false), [change]),
    setPeeking,
  };
}
