// Draws the sticker lying flat with a 2D canvas: the picture the WebGL renderer makes when
// nothing is folded or tilted, without a GL context (and its driver) behind it.
import type { StickerArt } from "./art";
import { PERSPECTIVE, SHADOW_DEPTH } from "./shaders";
import type { StickerSettings } from "./settings";

/** The shadow in its colour; drawn once per art and settings, then reused. */
function tinted(shadow: HTMLCanvasElement, colour: string): HTMLCanvasElement {
  const copy = document.createElement("canvas");
  copy.width = shadow.width;
  copy.height = shadow.height;
  const ctx = copy.getContext("2d");
  if (!ctx) return copy;
  ctx.drawImage(shadow, 0, 0);
  ctx.globalCompositeOperation = "source-in";
  ctx.fillStyle = colour;
  ctx.fillRect(0, 0, copy.width, copy.height);
  return copy;
}

export class FlatPainter {
  private shadow: { art: StickerArt; colour: string; canvas: HTMLCanvasElement } | null = null;

  constructor(private readonly ctx: CanvasRenderingContext2D) {}

  draw(art: StickerArt, view: { width: number; height: number }, settings: StickerSettings): void {
    const { ctx } = this;
    const { canvas } = ctx;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.clearRect(0, 0, canvas.width, canvas.height);
    if (!view.width || !view.height) return;
    const ratio = canvas.width / view.width;
    const { shadow } = settings;
    if (this.shadow?.art !== art || this.shadow.colour !== shadow.color)
      this.shadow = { art, colour: shadow.color, canvas: tinted(art.shadow, shadow.color) };

    // The shadow lies deep below the face, so the perspective draws it smaller, towards the
    // centre of the view, and moved by its offset.
    const towards = (shadow.angle * Math.PI) / 180;
    const distance = shadow.distance * art.scale;
    const shrink = 1 / (1 + SHADOW_DEPTH * PERSPECTIVE);
    const centre = { x: view.width / 2, y: view.height / 2 };
    const rect = art.shadowRect;
    ctx.setTransform(
      ratio * shrink, 0, 0, ratio * shrink,
      ratio * (centre.x * (1 - shrink) + Math.cos(towards) * distance * shrink),
      ratio * (centre.y * (1 - shrink) + Math.sin(towards) * distance * shrink),
    );
    ctx.globalAlpha = shadow.opacity;
    ctx.drawImage(this.shadow.canvas, rect.x, rect.y, rect.width, rect.height);

    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    ctx.globalAlpha = 1;
    const face = art.faceRect;
    ctx.drawImage(art.face, face.x, face.y, face.width, face.height);
  }
}
