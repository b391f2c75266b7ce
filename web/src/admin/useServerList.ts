import { useCallback, useEffect, useRef, useState } from "react";
import { errorText } from "./errorText";

/**
 * A list a page reads from the server when it opens and again on `reload`: null until the first
 * answer. A failed read keeps the list as it was and gives its message; a good one clears it.
 */
export function useServerList<T>(fetch: () => Promise<unknown>, read: (answer: unknown) => T[]) {
  const [items, setItems] = useState<T[] | null>(null);
  const [error, setError] = useState("");
  const source = useRef({ fetch, read });
  source.current = { fetch, read };

  const reload = useCallback(async () => {
    try {
      setItems(source.current.read(await source.current.fetch()));
      setError("");
    } catch (failure) {
      setError(errorText(failure));
    }
  }, []);

  useEffect(() => {
    void reload();
  }, [reload]);

  return { items, error, setError, reload };
}
