// <korvel-sticker>: a text source drawn as a sticker that peels under the pointer, or along a
// path at a progress the page sets. It never takes the keyboard focus. Lying flat it is drawn
// with a 2D canvas; WebGL (and the GL driver it brings into the page's process) is set up only
// when it first has to fold or lean, and draws only then. Without WebGL it stays flat.
import { drawArt, type StickerArt } from "./art";
import { FlatPainter } from "./flat";
import { foldAlongPath, foldTowards, lifts, rollRadius, type Fold, type PeelPath, type Point } from "./peel";
import { StickerRenderer } from "./renderer";
import { DEFAULT_SETTINGS, QUALITY_LEVELS, effectiveSettings, mergeSettings, type SettingsPatch, type StickerSettings } from "./settings";
import { playPeel, playSnap } from "./sound";
import { fontsOf, layoutText, validateSource, type TextLayout, type TextSource } from "./source";

const STYLE = `
:host { display: inline-block; position: relative; width: 480px; height: 300px; touch-action: none; user-select: none;
  -webkit-user-select: none; outline: none; -webkit-tap-highlight-color: transparent; }
canvas { display: block; width: 100%; height: 100%; outline: none; box-shadow: none; -webkit-tap-highlight-color: transparent; }
canvas[hidden] { display: none; }
`;

const DEFAULT_PATH: PeelPath = { origin: { x: 0, y: 1 }, target: { x: 1, y: 0 } };
/** A press must move this far (element pixels) before it counts as peeling, for the sound. */
const PEEL_SOUND_DISTANCE = 3;
/** Leaning towards the pointer at a tilt of 1, radians. */
const MAX_TILT = 0.3;
const WIND_ROLL = 0.25;
const WIND_HZ = 1.1;

interface Drag {
  pointerId: number;
  grab: Point;
  target: Point;
  current: Point;
  sounded: boolean;
}

const towards = (from: Point, to: Point, share: number): Point => ({ x: from.x + (to.x - from.x) * share, y: from.y + (to.y - from.y) * share });
const clamp01 = (value: number) => Math.min(1, Math.max(0, value));

const surface = (): HTMLCanvasElement => {
  const canvas = document.createElement("canvas");
  canvas.tabIndex = -1;
  return canvas;
};

export class StickerElement extends HTMLElement {
  private readonly flat = surface();
  private readonly painter: FlatPainter | null;
  /** The WebGL canvas, made by the first frame that folds or leans; stays null without WebGL. */
  private depth: HTMLCanvasElement | null = null;
  /** Null until then, without WebGL, and while its context is lost. */
  private renderer: StickerRenderer | null = null;
  private webglTried = false;
  private layout: TextLayout | null = null;
  private stored: StickerSettings = DEFAULT_SETTINGS;
  private art: StickerArt | null = null;
  private fold: Fold | null = null;
  private path: { progress: number; path: PeelPath } | null = null;
  private drag: Drag | null = null;
  private releasing: Drag | null = null;
  private tilt = { x: 0, y: 0 };
  private tiltTarget = { x: 0, y: 0 };
  private flutter = 0;
  private frame = 0;
  private lastFrame = 0;
  private drawQueued = false;
  private sourceVersion = 0;
  private readonly resizes = new ResizeObserver(() => this.rebuild());

  constructor() {
    super();
    const root = this.attachShadow({ mode: "open" });
    const style = document.createElement("style");
    style.textContent = STYLE;
    root.append(style, this.flat);
    const ctx = this.flat.getContext("2d");
    this.painter = ctx && new FlatPainter(ctx);
    this.addEventListener("pointerdown", (event) => this.press(event));
    this.addEventListener("pointermove", (event) => this.move(event));
    this.addEventListener("pointerup", (event) => this.release(event));
    this.addEventListener("pointercancel", (event) => this.release(event));
    this.addEventListener("pointerleave", () => {
      this.tiltTarget = { x: 0, y: 0 };
      this.startMoving();
    });
  }

  connectedCallback(): void {
    this.resizes.observe(this);
  }

  disconnectedCallback(): void {
    this.resizes.disconnect();
    cancelAnimationFrame(this.frame);
    this.frame = 0;
  }

  /** The settings in use (the low quality has no sound and no wind). */
  get settings(): StickerSettings {
    return structuredClone(effectiveSettings(this.stored));
  }

  /** Draws this source; rejects when it is unusable or the browser has no 2D canvas. */
  async setSource(source: TextSource): Promise<void> {
    const checked = validateSource(source);
    if (!this.painter) throw new Error("no 2D canvas to draw the sticker");
    const version = ++this.sourceVersion;
    const measure = document.createElement("canvas").getContext("2d");
    if (!measure) throw new Error("no 2D canvas to measure the sticker text");
    const fonts = fontsOf(layoutText(checked, measure));
    await Promise.all(fonts.map((font) => document.fonts?.load(font).catch(() => [])));
    if (version !== this.sourceVersion) return;
    // Measured again now that the fonts are in.
    this.layout = layoutText(checked, measure);
    this.rebuild();
  }

  setSettings(patch: SettingsPatch): void {
    this.stored = mergeSettings(this.stored, patch ?? {});
    this.rebuild();
  }

  /** Peels to `progress` (0 flat to 1) along a path from `origin` to `target` (sticker-relative, 0 to 1). */
  setPeelProgress(progress: number, path: PeelPath = DEFAULT_PATH): void {
    this.drag = null;
    this.releasing = null;
    this.path = { progress: clamp01(Number(progress) || 0), path };
    this.fold = this.art ? foldAlongPath(this.path.progress, path, this.art.faceRect) : null;
    this.startMoving();
  }

  /** Lays the sticker flat at once, ending any peel. */
  reset(): void {
    this.drag = null;
    this.releasing = null;
    this.path = null;
    this.fold = null;
    this.flutter = 0;
    this.queueDraw();
  }

  /** Redraws the art for the current size, settings and source. */
  private rebuild(): void {
    if (!this.layout) return;
    const width = this.clientWidth;
    const height = this.clientHeight;
    if (!width || !height) return;
    const settings = effectiveSettings(this.stored);
    const level = QUALITY_LEVELS[settings.quality];
    const ratio = Math.min(window.devicePixelRatio || 1, level.maxPixelRatio);
    for (const canvas of [this.flat, this.depth]) {
      if (!canvas) continue;
      canvas.width = Math.round(width * ratio);
      canvas.height = Math.round(height * ratio);
    }
    this.art = drawArt(this.layout, settings, { width, height }, ratio);
    this.renderer?.setArt(this.art, level.columns);
    if (this.path) this.fold = foldAlongPath(this.path.progress, this.path.path, this.art.faceRect);
    this.queueDraw();
  }

  /** The pointer in element pixels; the element may be scaled by its page. */
  private local(event: PointerEvent): Point {
    const box = this.getBoundingClientRect();
    return {
      x: ((event.clientX - box.left) / (box.width || 1)) * this.clientWidth,
      y: ((event.clientY - box.top) / (box.height || 1)) * this.clientHeight,
    };
  }

  private press(event: PointerEvent): void {
    if (event.button !== 0 || !this.art) return;
    event.preventDefault();
    const at = this.local(event);
    if (!this.art.grabs(at.x, at.y)) return;
    this.setPointerCapture?.(event.pointerId);
    this.path = null;
    this.releasing = null;
    this.drag = { pointerId: event.pointerId, grab: at, target: at, current: at, sounded: false };
    this.startMoving();
  }

  private move(event: PointerEvent): void {
    const at = this.local(event);
    const { tilt } = effectiveSettings(this.stored);
    if (tilt > 0 && this.clientWidth && this.clientHeight) {
      this.tiltTarget = {
        x: (at.y / this.clientHeight - 0.5) * 2 * tilt * MAX_TILT,
        y: -(at.x / this.clientWidth - 0.5) * 2 * tilt * MAX_TILT,
      };
    }
    const drag = this.drag;
    if (drag && drag.pointerId === event.pointerId) {
      drag.target = at;
      const { sound } = effectiveSettings(this.stored);
      if (!drag.sounded && Math.hypot(at.x - drag.grab.x, at.y - drag.grab.y) > PEEL_SOUND_DISTANCE) {
        drag.sounded = true;
        if (sound.enabled) playPeel(sound.volume);
      }
    }
    this.startMoving();
  }

  private release(event: PointerEvent): void {
    if (!this.drag || this.drag.pointerId !== event.pointerId) return;
    this.releasing = this.drag;
    this.drag = null;
    this.startMoving();
  }

  /** Runs the frame loop until nothing moves any more. */
  private startMoving(): void {
    this.queueDraw();
    if (this.frame) return;
    this.lastFrame = performance.now();
    this.frame = requestAnimationFrame((now) => this.step(now));
  }

  private step(now: number): void {
    this.frame = 0;
    const settings = effectiveSettings(this.stored);
    const frames = Math.min(4, Math.max(0, (now - this.lastFrame) / (1000 / 60)));
    this.lastFrame = now;
    const follow = 1 - (1 - settings.peel.stiffness) ** frames;
    let moving = false;

    if (this.drag) {
      this.drag.current = towards(this.drag.current, this.drag.target, follow);
      this.fold = foldTowards(this.drag.grab, this.drag.current);
      moving = true;
    } else if (this.releasing) {
      const back = this.releasing;
      back.current = towards(back.current, back.grab, follow);
      if (Math.hypot(back.current.x - back.grab.x, back.current.y - back.grab.y) < 0.5) {
        this.releasing = null;
        this.fold = null;
        if (back.sounded && settings.sound.enabled) playSnap(settings.sound.volume);
      } else {
        this.fold = foldTowards(back.grab, back.current);
        moving = true;
      }
    }

    const lifted = this.art !== null && lifts(this.fold, this.art.faceRect);
    this.flutter = lifted ? settings.wind * WIND_ROLL * Math.sin((now / 1000) * WIND_HZ * Math.PI * 2) : 0;
    moving ||= lifted && settings.wind > 0;

    this.tilt = towards(this.tilt, this.tiltTarget, 1 - 0.8 ** frames) as { x: number; y: number };
    moving ||= Math.abs(this.tilt.x - this.tiltTarget.x) + Math.abs(this.tilt.y - this.tiltTarget.y) > 1e-3;

    this.draw();
    if (moving) this.frame = requestAnimationFrame((next) => this.step(next));
  }

  /** Draws once before the next paint, however many changes come first. */
  private queueDraw(): void {
    if (this.drawQueued) return;
    this.drawQueued = true;
    queueMicrotask(() => {
      this.drawQueued = false;
      this.draw();
    });
  }

  private draw(): void {
    const { art, painter } = this;
    if (!art || !painter) return;
    const view = { width: this.clientWidth, height: this.clientHeight };
    const settings = effectiveSettings(this.stored);
    const leaning = Math.abs(this.tilt.x) + Math.abs(this.tilt.y) > 1e-4;
    const renderer = lifts(this.fold, art.faceRect) || leaning ? (this.renderer ?? this.setUpWebGL(art)) : null;
    if (renderer) {
      const radius = rollRadius(this.stored.peel.radius, art.faceRect);
      renderer.draw({ view, fold: this.fold, radius, flutter: this.flutter, tilt: this.tilt, settings });
    } else {
      painter.draw(art, view, settings);
    }
    this.flat.hidden = renderer !== null;
    if (this.depth) this.depth.hidden = renderer === null;
  }

  /** The WebGL renderer on a canvas of its own, once; null while WebGL is missing or lost. */
  private setUpWebGL(art: StickerArt): StickerRenderer | null {
    if (this.webglTried) return null;
    this.webglTried = true;
    const canvas = surface();
    canvas.hidden = true;
    canvas.width = this.flat.width;
    canvas.height = this.flat.height;
    try {
      this.renderer = new StickerRenderer(canvas);
    } catch {
      return null;
    }
    canvas.addEventListener("webglcontextlost", (event) => {
      event.preventDefault();
      this.renderer = null;
      this.queueDraw();
    });
    canvas.addEventListener("webglcontextrestored", () => {
      try {
        this.renderer = new StickerRenderer(canvas);
      } catch {
        return;
      }
      this.rebuild();
    });
    this.depth = canvas;
    this.shadowRoot?.append(canvas);
    this.renderer.setArt(art, QUALITY_LEVELS[effectiveSettings(this.stored).quality].columns);
    return this.renderer;
  }
}
