import { useCallback, useEffect, useRef, useState } from "react";

export const TOOLBAR_HIDE_MS = 140;

/** Whether the toolbar shows: while the frame or the toolbar has the pointer, and a moment after it leaves both. */
export function useHoverToolbar(): { visible: boolean; setFramePointer(inside: boolean): void; setToolbarPointer(inside: boolean): void } {
  const [visible, setVisible] = useState(false);
  const inside = useRef({ frame: false, toolbar: false });
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);

  const update = useCallback((place: "frame" | "toolbar", flag: boolean) => {
    inside.current = { ...inside.current, [place]: flag };
    clearTimeout(timer.current);
    if (inside.current.frame || inside.current.toolbar) setVisible(true);
    else timer.current = setTimeout(() => setVisible(false), TOOLBAR_HIDE_MS);
  }, []);

  return {
    visible,
    setFramePointer: useCallback((flag: boolean) => update("frame", flag), [update]),
    setToolbarPointer: useCallback((flag: boolean) => update("toolbar", flag), [update]),
  };
}
