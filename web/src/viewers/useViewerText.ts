import { useEffect, useState } from "react";
import { textCache } from "./textCache";

export interface ViewerText {
  text: string | null;
  /** "无法加载文件：" with the reason, when the read failed. */
  error: string | null;
  /** Shows an edited text (already stored in the cache). */
  show(text: string): void;
}

/** A file's text through the text cache: a fresh cached text at once, then the read. */
export function useViewerText(path: string, revision: number): ViewerText {
  const [text, setText] = useState<string | null>(() => textCache.peek(path, revision));
  const [error, setError] = useState<string | null>(null);
  useEffect(() => {
    let current = true;
    setText(textCache.peek(path, revision));
    setError(null);
    textCache.load(path, revision).then(
      (loaded) => current && setText(loaded),
      (failure: unknown) => current && setError(`无法加载文件：${failure instanceof Error ? failure.message : String(failure)}`),
    );
    return () => {
      current = false;
    };
  }, [path, revision]);
  return { text, error, show: setText };
}
