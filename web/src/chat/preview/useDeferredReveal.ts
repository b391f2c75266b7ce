import { startTransition, useEffect, useState } from "react";

/** False until two animation frames after mounting, then true as a low-priority update. */
export function useDeferredReveal(): boolean {
  const [shown, setShown] = useState(false);
  useEffect(() => {
    let second = 0;
    const first = requestAnimationFrame(() => {
      second = requestAnimationFrame(() => startTransition(() => setShown(true)));
    });
    return () => {
      cancelAnimationFrame(first);
      cancelAnimationFrame(second);
    };
  }, []);
  return shown;
}
