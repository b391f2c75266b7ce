import { useEffect, useState } from "react";

export const PLACEHOLDER_DELAY_MS = 220;

/** True once a load has run for longer than 220 ms, until it ends. */
export function useSlowLoad(loading: boolean): boolean {
  const [slow, setSlow] = useState(false);
  useEffect(() => {
    if (!loading) {
      setSlow(false);
      return;
    }
    const timer = setTimeout(() => setSlow(true), PLACEHOLDER_DELAY_MS);
    return () => clearTimeout(timer);
  }, [loading]);
  return slow;
}
