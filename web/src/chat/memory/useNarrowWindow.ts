import { useEffect, useState } from "react";

/** Whether the window is at most `width` pixels wide, kept up to date. */
export function useNarrowWindow(width: number): boolean {
  const [narrow, setNarrow] = useState(() => window.innerWidth <= width);
  useEffect(() => {
    const update = () => setNarrow(window.innerWidth <= width);
    window.addEventListener("resize", update);
    return () => window.removeEventListener("resize", update);
  }, [width]);
  return narrow;
}
