import { useCallback, useEffect, useRef, useState } from "react";

/** A value that clears itself `ms` after it was last set. */
export function useTimedValue<T>(ms: number): [T | null, (value: T | null) => void] {
  const [value, setValue] = useState<T | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const set = useCallback(
    (next: T | null) => {
      if (timer.current !== null) clearTimeout(timer.current);
      timer.current = next === null ? null : setTimeout(() => setValue(null), ms);
      setValue(next);
    },
    [ms],
  );

  useEffect(() => () => {
    if (timer.current !== null) clearTimeout(timer.current);
  }, []);

  return [value, set];
}
