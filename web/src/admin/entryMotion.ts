import type { CSSProperties } from "react";

/**
 * How a card enters: it rises in, delayed by `step` seconds for each place before it (counting at
 * most `maxPlaces`); a card without a place (drawn later, by scrolling) shows at once.
 */
export function entryMotion(place: number | null, step: number, maxPlaces = Infinity): { className: string; style?: CSSProperties } {
  if (place === null) return { className: "" };
  return { className: "animate-[rise-in_0.16s_ease-out_backwards]", style: { animationDelay: `${Math.min(place, maxPlaces) * step}s` } };
}
