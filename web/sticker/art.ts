// Rasterises a laid-out text source into what the renderer draws: the sticker's face (text
// with its outline), its blurred silhouette for the shadow, and a mask of where a press grabs it.
import type { StickerSettings } from "./settings";
import type { TextLayout } from "./source";

/** A rectangle in element pixels (CSS pixels, y down). */
export interface Rect {
  x: number;
  y: number;
  width: number;
  height: number;
}

export interface StickerArt {
  face: HTMLCanvasElement;
  faceRect: Rect;
  shadow: HTMLCanvasElement;
  shadowRect: Rect;
  /** Source units to element pixels. */
  scale: number;
  /** Whether a press at this element pixel grabs the sticker. */
  grabs(x: number, y: number): boolean;
}

/** How much of the element the sticker takes at rest, leaving room to peel and cast its shadow. */
const FILL = 0.5;
/** The shadow is blurred, so it is drawn at a lower resolution than the face. */
const SHADOW_RESOLUTION = 0.5;

function canvas(width: number, height: number): HTMLCanvasElement {
  const element = document.createElement("canvas");
  element.width = Math.max(1, Math.ceil(width));
  element.height = Math.max(1, Math.ceil(height));
  return element;
}

function context2d(element: HTMLCanvasElement): CanvasRenderingContext2D {
  const ctx = element.getContext("2d");
  if (!ctx) throw new Error("no 2D canvas to draw the sticker");
  return ctx;
}

/** Draws every run at `scale`, with its top-left at (left, top): strokes first, so no outline covers a letter. */
function drawText(ctx: CanvasRenderingContext2D, layout: TextLayout, scale: number, left: number, top: number, stroke: { width: number; color: string } | null): void {
  ctx.textBaseline = "middle";
  ctx.textAlign = "left";
  ctx.lineJoin = "round";
  ctx.lineCap = "round";
  const runs = layout.lines.flatMap((line) => line.runs.map((run) => ({ run, x: left + run.x * scale, y: top + line.middle * scale })));
  if (stroke && stroke.width > 0) {
    ctx.strokeStyle = stroke.color;
    ctx.fillStyle = stroke.color;
    ctx.lineWidth = stroke.width * 2;
    for (const { run, x, y } of runs) {
      ctx.font = run.font(scale);
      ctx.strokeText(run.text, x, y);
      ctx.fillText(run.text, x, y);
    }
  }
  for (const { run, x, y } of runs) {
    ctx.font = run.font(scale);
    ctx.fillStyle = run.color;
    ctx.fillText(run.text, x, y);
    if (run.underline) ctx.fillRect(x, y + run.size * scale * 0.42, run.width * scale, Math.max(1, run.size * scale * 0.07));
  }
}

/** The art for an element of this size, drawn `pixelRatio` device pixels per element pixel. */
export function drawArt(layout: TextLayout, settings: StickerSettings, size: { width: number; height: number }, pixelRatio: number): StickerArt {
  const outline = settings.outline.width;
  const unitsWide = layout.width + outline * 2;
  const unitsHigh = layout.height + outline * 2;
  const scale = Math.min((size.width * FILL) / unitsWide, (size.height * FILL) / unitsHigh);
  const faceRect = { width: unitsWide * scale, height: unitsHigh * scale, x: 0, y: 0 };
  faceRect.x = (size.width - faceRect.width) / 2;
  faceRect.y = (size.height - faceRect.height) / 2;

  const face = canvas(faceRect.width * pixelRatio, faceRect.height * pixelRatio);
  const faceScale = scale * pixelRatio;
  drawText(context2d(face), layout, faceScale, outline * faceScale, outline * faceScale, { width: outline * faceScale, color: settings.outline.color });

  const pad = settings.shadow.blur * scale * 1.5 + 2;
  const shadowRect = { x: faceRect.x - pad, y: faceRect.y - pad, width: faceRect.width + pad * 2, height: faceRect.height + pad * 2 };
  const shadowRatio = pixelRatio * SHADOW_RESOLUTION;
  const shadow = canvas(shadowRect.width * shadowRatio, shadowRect.height * shadowRatio);
  const shadowCtx = context2d(shadow);
  // The silhouette itself is drawn off the canvas; only its blurred shadow lands on it.
  shadowCtx.shadowColor = "#000";
  shadowCtx.shadowBlur = settings.shadow.blur * scale * shadowRatio;
  shadowCtx.shadowOffsetX = shadow.width;
  shadowCtx.drawImage(face, pad * shadowRatio - shadow.width, pad * shadowRatio, faceRect.width * shadowRatio, faceRect.height * shadowRatio);

  const grabMask = canvas(size.width, size.height);
  const maskCtx = context2d(grabMask);
  drawText(maskCtx, layout, scale, faceRect.x + outline * scale, faceRect.y + outline * scale, {
    width: (outline + settings.peel.grabWidth) * scale,
    color: "#000",
  });
  const alpha = maskCtx.getImageData(0, 0, grabMask.width, grabMask.height).data;
  const grabs = (x: number, y: number) => {
    const column = Math.floor(x);
    const row = Math.floor(y);
    if (column < 0 || row < 0 || column >= grabMask.width || row >= grabMask.height) return false;
    return (alpha[(row * grabMask.width + column) * 4 + 3] ?? 0) > 0;
  };
  return { face, faceRect, shadow, shadowRect, scale, grabs };
}
