import { useState, type CSSProperties } from "react";
import { takeEntryDelay } from "./seenThreads";

/** The entry class and delay of a row, decided when it is first drawn. */
export function useEntryAnimation(id: string, position: number): { className?: string; style?: CSSProperties } {
  const [delay] = useState(() => takeEntryDelay(id, position));
  return delay === null ? {} : { className: "thread-item--enter", style: { animationDelay: `${delay}ms` } };
}
