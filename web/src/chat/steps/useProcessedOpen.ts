import { useCallback, useEffect, useState } from "react";

/**
 * The shared open state of an answer's step header and turn groups: open while the
 * answer runs or waits for a reply, closed when that ends; the user may toggle it.
 */
export function useProcessedOpen(active: boolean): [boolean, () => void] {
  const [open, setOpen] = useState(active);
  useEffect(() => setOpen(active), [active]);
  const toggle = useCallback(() => setOpen((value) => !value), []);
  return [open, toggle];
}
