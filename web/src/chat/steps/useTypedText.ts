import { useEffect, useState } from "react";
import { nextTypedLength, TYPING_TICK_MS } from "./typing";

/** While `typing`, the text as typed out so far; otherwise the whole text. */
export function useTypedText(text: string, typing: boolean): string {
  const [shown, setShown] = useState(typing ? 0 : text.length);

  useEffect(() => {
    if (!typing) return;
    const timer = setInterval(() => setShown((length) => nextTypedLength(length, text.length)), TYPING_TICK_MS);
    return () => clearInterval(timer);
  }, [typing, text.length]);

  if (!typing) return text;
  return text.slice(0, Math.min(shown, text.length));
}
