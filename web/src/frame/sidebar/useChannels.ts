import { useEffect, useState } from "react";
import { apiClient } from "../../api";
import { isRecord } from "../../api/json";

/** Channel types by channel id, loaded once; empty when the list cannot be loaded. */
export function useChannelTypes(): ReadonlyMap<string, string> {
  const [types, setTypes] = useState<ReadonlyMap<string, string>>(new Map());
  useEffect(() => {
    let active = true;
    apiClient.channels.list().then(
      (items) => {
        if (!active || !Array.isArray(items)) return;
        const entries = items.flatMap((item) =>
          isRecord(item) && typeof item.id === "string" && typeof item.type === "string"
            ? [[item.id, item.type] as const]
            : [],
        );
        setTypes(new Map(entries));
      },
      () => undefined,
    );
    return () => {
      active = false;
    };
  }, []);
  return types;
}
