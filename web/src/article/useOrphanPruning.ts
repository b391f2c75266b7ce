// Cards whose marker has left the article are dropped once the text has settled.

import { useEffect } from "react";
import { articleStore } from "../stores/articleStore";
import { imageKeysOf } from "./articleSegments";

export const PRUNE_DELAY_MS = 1200;

export function useOrphanPruning(text: string): void {
  useEffect(() => {
    if (text === "") return;
    const timer = setTimeout(() => articleStore.pruneOrphans(imageKeysOf(text)), PRUNE_DELAY_MS);
    return () => clearTimeout(timer);
  }, [text]);
}
