import { useEffect, useRef, useState } from "react";

/** The value, changed at the earliest `intervalMs` after its previous change; the latest value wins. */
export function useThrottledValue<T>(value: T, intervalMs: number): T {
  const [shown, setShown] = useState(value);
  const lastChange = useRef(0);
  useEffect(() => {
    const wait = lastChange.current + intervalMs - Date.now();
    const apply = () => {
      lastChange.current = Date.now();
      setShown(value);
    };
    if (wait <= 0) {
      apply();
      return;
    }
    const timer = setTimeout(apply, wait);
    return () => clearTimeout(timer);
  }, [value, intervalMs]);
  return shown;
}
