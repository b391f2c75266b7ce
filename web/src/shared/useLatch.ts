import { useState } from "react";

/** True from the first render at which `flag` is true on: a panel loaded on first use stays mounted. */
export function useLatch(flag: boolean): boolean {
  const [latched, setLatched] = useState(flag);
  if (flag && !latched) setLatched(true);
  return latched || flag;
}
