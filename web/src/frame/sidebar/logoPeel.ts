// The peel a click on the logo plays: up to 0.45 and back, along the diagonal of the sticker.
import type { PeelPath, StickerHandle } from "./logoLook";

export const CLICK_PATH: PeelPath = { origin: { x: 0.08, y: 0.92 }, target: { x: 0.92, y: 0.18 } };

const easeOutCubic = (t: number) => 1 - (1 - t) ** 3;
const easeInOutCubic = (t: number) => (t < 0.5 ? 4 * t ** 3 : 1 - (-2 * t + 2) ** 3 / 2);

/** Each part of the peel: from, to, duration in ms, curve. */
const SEGMENTS: ReadonlyArray<readonly [number, number, number, (t: number) => number]> = [
  [0, 0.45, 240, easeOutCubic],
  [0.45, 0, 440, easeInOutCubic],
];

/** A press and release this close in place and time is a click. */
export const CLICK_DISTANCE = 8;
export const CLICK_MS = 320;

/** Plays the click peel on animation frames, then resets the sticker; the answer stops it early. */
export function playClickPeel(sticker: StickerHandle, onEnd: () => void): () => void {
  let frame = 0;
  let segment = 0;
  let started: number | null = null;
  const tick = (now: number) => {
    const part = SEGMENTS[segment];
    if (!part) return;
    const [from, to, duration, ease] = part;
    started ??= now;
    const t = Math.min(1, (now - started) / duration);
    sticker.setPeelProgress(from + (to - from) * ease(t), CLICK_PATH);
    if (t === 1) {
      segment += 1;
      started = null;
    }
    if (segment < SEGMENTS.length) {
      frame = requestAnimationFrame(tick);
    } else {
      sticker.reset();
      onEnd();
    }
  };
  frame = requestAnimationFrame(tick);
  return () => {
    cancelAnimationFrame(frame);
    sticker.reset();
  };
}
