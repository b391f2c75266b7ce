// A button's "copied" mark: shown for two seconds after a copy, and cleared at once
// when the copied text changes.

import { useEffect, useRef, useState } from "react";

export const COPIED_MARK_MS = 2000;

export function useCopiedMark(source: string): [boolean, () => void] {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout> | null>(null);

  const clear = () => {
    if (timer.current !== null) clearTimeout(timer.current);
    timer.current = null;
    setCopied(false);
  };

  useEffect(() => clear, [source]);

  const mark = () => {
    clear();
    setCopied(true);
    timer.current = setTimeout(() => {
      timer.current = null;
      setCopied(false);
    }, COPIED_MARK_MS);
  };

  return [copied, mark];
}
