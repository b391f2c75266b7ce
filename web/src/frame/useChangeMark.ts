import { useEffect, useRef, useState } from "react";

/** True for `ms` after `value` changes (not at the first render). */
export function useChangeMark(value: unknown, ms: number): boolean {
  const [marked, setMarked] = useState(false);
  const first = useRef(true);
  useEffect(() => {
    if (first.current) {
      first.current = false;
      return;
    }
    setMarked(true);
    const timer = setTimeout(() => setMarked(false), ms);
    return () => clearTimeout(timer);
  }, [value, ms]);
  return marked;
}
