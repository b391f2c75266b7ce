// A text that follows its source at most once per interval; the last text is always shown.

import { useEffect, useRef, useState } from "react";

export const DISPLAY_INTERVAL_MS = 80;

export function useThrottledText(source: string, interval = DISPLAY_INTERVAL_MS): string {
  const [shown, setShown] = useState(source);
  const lastUpdate = useRef(0);
  const pending = useRef<ReturnType<typeof setTimeout> | null>(null);

  useEffect(() => {
    if (pending.current !== null) clearTimeout(pending.current);
    pending.current = null;
    const show = () => {
      lastUpdate.current = Date.now();
      setShown(source);
    };
    const waited = Date.now() - lastUpdate.current;
    if (waited >= interval) show();
    else
      pending.current = setTimeout(() => {
        pending.current = null;
        show();
      }, interval - waited);
  }, [source, interval]);

  useEffect(
    () => () => {
      if (pending.current !== null) clearTimeout(pending.current);
    },
    [],
  );

  return shown;
}
