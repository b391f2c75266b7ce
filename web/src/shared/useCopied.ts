import { useCallback, useEffect, useRef, useState } from "react";
import { copyText } from "./clipboard";

/** Copies a text and reports "copied" for a while afterwards. */
export function useCopied(forMs: number): [boolean, (text: string) => void] {
  const [copied, setCopied] = useState(false);
  const timer = useRef<ReturnType<typeof setTimeout>>();
  useEffect(() => () => clearTimeout(timer.current), []);
  const copy = useCallback(
    (text: string) => {
      void copyText(text).then((done) => {
        if (!done) return;
        setCopied(true);
        clearTimeout(timer.current);
        timer.current = setTimeout(() => setCopied(false), forMs);
      });
    },
    [forMs],
  );
  return [copied, copy];
}
