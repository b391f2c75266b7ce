// The numbers behind a shared picture: its pixel ratio, and whether a picture or a
// region of it holds anything but one colour.

const MAX_PIXELS = 16_000_000;
const MAX_SIDE = 16_384;

/** The pixel ratio that keeps a w × h card within 16 million pixels and 16,384 pixels a side. */
export function sharePixelRatio(width: number, height: number): number {
  const w = Math.max(1, width);
  const h = Math.max(1, height);
  return Math.max(0.5, Math.min(2, Math.sqrt(MAX_PIXELS / (w * h)), MAX_SIDE / w, MAX_SIDE / h));
}

export interface PixelCount {
  differing: number;
  inspected: number;
}

export interface Pixels {
  data: ArrayLike<number>;
  width: number;
  height: number;
}

/**
 * Counts the pixels inside the margins whose colour differs from the reference by more
 * than `tolerance` (|ΔR| + |ΔG| + |ΔB|); the reference is the first pixel inspected.
 */
export function countDiffering({ data, width, height }: Pixels, tolerance: number, marginX = 0, marginY = 0): PixelCount {
  const x0 = Math.min(marginX, width);
  const y0 = Math.min(marginY, height);
  const x1 = Math.max(x0, width - marginX);
  const y1 = Math.max(y0, height - marginY);
  if (x1 <= x0 || y1 <= y0) return { differing: 0, inspected: 0 };
  const at = (x: number, y: number) => (y * width + x) * 4;
  const ref = at(x0, y0);
  const [r, g, b] = [data[ref]!, data[ref + 1]!, data[ref + 2]!];
  let differing = 0;
  for (let y = y0; y < y1; y++) {
    for (let x = x0; x < x1; x++) {
      const i = at(x, y);
      if (Math.abs(data[i]! - r) + Math.abs(data[i + 1]! - g) + Math.abs(data[i + 2]! - b) > tolerance) differing++;
    }
  }
  return { differing, inspected: (x1 - x0) * (y1 - y0) };
}

/** The margins a blank check skips on a picture drawn `width` × `height`. */
export const blankCheckMargins = (width: number, height: number) => ({
  x: Math.max(4, Math.floor(width * 0.04)),
  y: Math.max(4, Math.floor(height * 0.02)),
});

/** Whether at least max(floor, fraction of the inspected) pixels differ. */
export const hasEnough = ({ differing, inspected }: PixelCount, floor: number, fraction: number) =>
  differing >= Math.max(floor, fraction * inspected);
