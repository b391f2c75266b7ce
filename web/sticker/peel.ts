// Where the sticker folds: everything behind a fold line (towards `origin`, against `dir`) lifts
// and rolls back over the rest. Coordinates are element pixels, y down.
import type { Rect } from "./art";

export interface Point {
  x: number;
  y: number;
}

export interface Fold {
  origin: Point;
  /** Unit direction in which the peel travels. */
  dir: Point;
  /** Distance of the fold line from `origin` along `dir`. */
  at: number;
}

/** A peel path in coordinates relative to the sticker (0 to 1 on both axes). */
export interface PeelPath {
  origin: Point;
  target: Point;
}

const corners = (rect: Rect): Point[] => [
  { x: rect.x, y: rect.y },
  { x: rect.x + rect.width, y: rect.y },
  { x: rect.x, y: rect.y + rect.height },
  { x: rect.x + rect.width, y: rect.y + rect.height },
];

/** How far behind `origin` the sticker reaches along `dir`: a fold there lifts nothing. */
function nearestReach(rect: Rect, origin: Point, dir: Point): number {
  return Math.min(...corners(rect).map((c) => (c.x - origin.x) * dir.x + (c.y - origin.y) * dir.y));
}

const inRect = (rect: Rect, p: Point): Point => ({ x: rect.x + p.x * rect.width, y: rect.y + p.y * rect.height });

/** The fold of a peel `progress` (0 flat, 1 folded up to the target) along a path over the sticker. */
export function foldAlongPath(progress: number, path: PeelPath, rect: Rect): Fold | null {
  const origin = inRect(rect, path.origin);
  const target = inRect(rect, path.target);
  const length = Math.hypot(target.x - origin.x, target.y - origin.y);
  if (!(length > 0) || !(progress > 0)) return null;
  const dir = { x: (target.x - origin.x) / length, y: (target.y - origin.y) / length };
  const start = nearestReach(rect, origin, dir);
  return { origin, dir, at: start + Math.min(1, progress) * (length - start) };
}

/** The fold that brings the grabbed point towards the pointer: the line halfway between them. */
export function foldTowards(grab: Point, pointer: Point): Fold | null {
  const length = Math.hypot(pointer.x - grab.x, pointer.y - grab.y);
  if (length < 0.5) return null;
  return { origin: grab, dir: { x: (pointer.x - grab.x) / length, y: (pointer.y - grab.y) / length }, at: length / 2 };
}

/** Whether any part of the sticker is lifted by this fold. */
export function lifts(fold: Fold | null, rect: Rect): fold is Fold {
  return fold !== null && fold.at > nearestReach(rect, fold.origin, fold.dir);
}

/** The radius of the roll, from the setting (a fraction of the sticker's mean side). */
export const rollRadius = (radius: number, rect: Rect): number => Math.max(1, (radius * (rect.width + rect.height)) / 2);
