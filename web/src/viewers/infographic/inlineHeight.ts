// The inline view's height: the renderer's reports settled by the stable-height routine under
// the view's key, kept between 120 px and a maximum fixed when the view is made.

import { useStableHeight } from "../visualization/stableHeight";

const MIN_HEIGHT = 120;
const FIRST_HEIGHT = 400;
const MAX_LIMIT = 520;

export const inlineKey = (path: string) => `infographic:${path}`;

/** ⌊innerHeight × 0.62⌋ kept between 120 and 520 px. */
export function inlineMaxHeight(innerHeight: number): number {
  return Math.min(MAX_LIMIT, Math.max(MIN_HEIGHT, Math.floor(innerHeight * 0.62)));
}

export const clampHeight = (height: number, max: number) => Math.min(max, Math.max(MIN_HEIGHT, Math.round(height)));

/** The frame's height and the function that takes the renderer's size reports. */
export function useInlineHeight(key: string, streaming: boolean, maxHeight: number): { height: number; report(value: number): void } {
  const { height, report } = useStableHeight(key, FIRST_HEIGHT, streaming);
  return { height: clampHeight(height, maxHeight), report };
}
