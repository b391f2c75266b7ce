import { useCallback, useEffect, useRef, useState } from "react";

export interface Notice {
  text: string;
  tone: "success" | "failure";
}

/** A notice that stands for `durationMs`; a newer one replaces it and starts the time again. */
export function useNotice(durationMs: number): [Notice | null, (notice: Notice) => void] {
  const [notice, setNotice] = useState<Notice | null>(null);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);
  const show = useCallback(
    (next: Notice) => {
      clearTimeout(timer.current);
      setNotice(next);
      timer.current = setTimeout(() => setNotice(null), durationMs);
    },
    [durationMs],
  );
  return [notice, show];
}
