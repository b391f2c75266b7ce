// Looking at pictures in the page: decoding, the blank check and the painted check.

import { blankCheckMargins, countDiffering, type PixelCount } from "./pictureMath";

export interface Region {
  x: number;
  y: number;
  width: number;
  height: number;
}

/** The decoded picture at `src`, or null when it cannot be decoded. */
export async function decodePicture(src: string): Promise<HTMLImageElement | null> {
  const image = new Image();
  image.src = src;
  try {
    await image.decode();
    return image.naturalWidth > 0 ? image : null;
  } catch {
    return null;
  }
}

function pixelsOf(image: CanvasImageSource, sx: number, sy: number, sw: number, sh: number, width: number, height: number) {
  const canvas = document.createElement("canvas");
  canvas.width = width;
  canvas.height = height;
  const context = canvas.getContext("2d", { willReadFrequently: true });
  if (!context) return null;
  context.drawImage(image, sx, sy, sw, sh, 0, 0, width, height);
  return context.getImageData(0, 0, width, height);
}

/** The blank check: the picture drawn at most 160 px wide, its margins skipped. */
export async function blankCount(src: string, tolerance: number): Promise<PixelCount> {
  const image = await decodePicture(src);
  if (!image) return { differing: 0, inspected: 0 };
  const width = Math.min(160, image.naturalWidth);
  const height = Math.max(1, Math.round((image.naturalHeight * width) / image.naturalWidth));
  const pixels = pixelsOf(image, 0, 0, image.naturalWidth, image.naturalHeight, width, height);
  if (!pixels) return { differing: 0, inspected: 0 };
  const margins = blankCheckMargins(width, height);
  return countDiffering(pixels, tolerance, margins.x, margins.y);
}

/** Whether a region of the card (in card pixels) holds more than one colour in the rendered picture. */
export function regionPainted(picture: HTMLImageElement, region: Region, scale: number): boolean {
  const inset = (size: number) => Math.min(size * 0.08, 18);
  const x = (region.x + inset(region.width)) * scale;
  const y = (region.y + inset(region.height)) * scale;
  const sw = (region.width - 2 * inset(region.width)) * scale;
  const sh = (region.height - 2 * inset(region.height)) * scale;
  if (sw < 1 || sh < 1) return false;
  let width = Math.max(1, Math.min(200, Math.round(sw)));
  let height = Math.max(1, Math.round((sh * width) / sw));
  if (height > 240) {
    width = Math.max(1, Math.round((width * 240) / height));
    height = 240;
  }
  const pixels = pixelsOf(picture, x, y, sw, sh, width, height);
  if (!pixels) return false;
  const { differing, inspected } = countDiffering(pixels, 30);
  return differing >= Math.max(12, 0.0008 * inspected);
}
