// Shared steps of the sticker element's browser tests: a bare page that hosts the element,
// reading its canvas, and a page without WebGL.
import type { Page } from "@playwright/test";

export const STICKER_MODULE = "/vendor/korvel-sticker.js";

export const WORDMARK_SOURCE = {
  type: "text",
  text: "Korvel",
  fontFamily: "Arial Rounded MT Bold, Arial Black, sans-serif",
  fontWeight: 900,
  color: "#c45a2c",
  richText: {
    blocks: [
      {
        align: "center",
        lineHeight: 1.15,
        runs: [
          { text: "Ko", fontSize: 34, color: "#3B3934", fontWeight: 500 },
          { text: "rv", fontSize: 34, color: "#161513", fontWeight: 900 },
          { text: "el", fontSize: 34, color: "#c45a2c", fontWeight: 900 },
        ],
      },
    ],
  },
};

export const DIAGONAL = { origin: { x: 0.08, y: 0.92 }, target: { x: 0.92, y: 0.18 } };

/** Opens an empty page of the pages' own origin holding one 480 × 300 <korvel-sticker id="s">. */
export async function openStickerPage(page: Page): Promise<void> {
  await page.route("**/sticker-host.html", (route) =>
    route.fulfill({
      contentType: "text/html",
      body: '<!doctype html><html><body style="margin:0;background:#fafaf7"><korvel-sticker id="s"></korvel-sticker></body></html>',
    }),
  );
  await page.goto("/sticker-host.html");
}

/** Loads the module and gives the sticker the wordmark; resolves to the rejection text, or null. */
export function defineAndSetSource(page: Page): Promise<string | null> {
  return page.evaluate(
    async ({ module, source }) => {
      await import(module);
      await customElements.whenDefined("korvel-sticker");
      try {
        await (document.getElementById("s") as unknown as { setSource(s: unknown): Promise<void> }).setSource(source);
        return null;
      } catch (error) {
        return String(error);
      }
    },
    { module: STICKER_MODULE, source: WORDMARK_SOURCE },
  );
}

declare global {
  interface Window {
    __stickerShots?: Record<string, Uint8ClampedArray>;
  }
}

/** Keeps the sticker's canvas in view (2D while flat, WebGL once it has folded), as drawn by the next frame, in the page under `name`; answers how many pixels it covers. */
export function snapshot(page: Page, name: string, selector = "#s"): Promise<number> {
  return page.evaluate(
    async ({ name, selector }) => {
      await new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve)));
      const source = document.querySelector(selector)!.shadowRoot!.querySelector<HTMLCanvasElement>("canvas:not([hidden])")!;
      const copy = document.createElement("canvas");
      copy.width = source.width;
      copy.height = source.height;
      const ctx = copy.getContext("2d")!;
      ctx.drawImage(source, 0, 0);
      const pixels = ctx.getImageData(0, 0, copy.width, copy.height).data;
      (window.__stickerShots ??= {})[name] = pixels;
      let covered = 0;
      for (let i = 3; i < pixels.length; i += 4) if (pixels[i]! > 0) covered++;
      return covered;
    },
    { name, selector },
  );
}

/** How many pixels differ between two kept snapshots. */
export function changedPixels(page: Page, a: string, b: string): Promise<number> {
  return page.evaluate(
    ([a, b]) => {
      const one = window.__stickerShots![a!]!;
      const two = window.__stickerShots![b!]!;
      let changed = 0;
      for (let i = 0; i < one.length; i += 4) {
        let delta = 0;
        for (let c = 0; c < 4; c++) delta += Math.abs(one[i + c]! - two[i + c]!);
        if (delta > 8) changed++;
      }
      return changed;
    },
    [a, b],
  );
}

/** How many pixels of a kept snapshot are opaque and near this colour ("#rrggbb"). */
export function pixelsNear(page: Page, name: string, colour: string): Promise<number> {
  return page.evaluate(
    ([name, colour]) => {
      const pixels = window.__stickerShots![name!]!;
      const want = [1, 3, 5].map((at) => parseInt(colour!.slice(at, at + 2), 16));
      let near = 0;
      for (let i = 0; i < pixels.length; i += 4) {
        if (pixels[i + 3]! > 200 && want.every((value, c) => Math.abs(pixels[i + c]! - value) < 24)) near++;
      }
      return near;
    },
    [name, colour],
  );
}

/** The number of pixels of the sticker's canvas. */
export const canvasArea = (page: Page, selector = "#s"): Promise<number> =>
  page.evaluate((selector) => {
    const canvas = document.querySelector(selector)!.shadowRoot!.querySelector<HTMLCanvasElement>("canvas:not([hidden])")!;
    return canvas.width * canvas.height;
  }, selector);

/** How many WebGL contexts the page's canvases have asked for, counted from the page's start. */
export async function countWebGLRequests(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    (window as unknown as { __webglRequests: number }).__webglRequests = 0;
    HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, kind: string, ...rest: unknown[]) {
      if (/webgl/i.test(kind)) (window as unknown as { __webglRequests: number }).__webglRequests++;
      return (getContext as (...args: unknown[]) => RenderingContext | null).call(this, kind, ...rest);
    } as typeof getContext;
  });
}

export const webglRequests = (page: Page): Promise<number> =>
  page.evaluate(() => (window as unknown as { __webglRequests: number }).__webglRequests);

/** The browser without WebGL: every request for a WebGL context gets none. */
export async function withoutWebGL(page: Page): Promise<void> {
  await page.addInitScript(() => {
    const getContext = HTMLCanvasElement.prototype.getContext;
    HTMLCanvasElement.prototype.getContext = function (this: HTMLCanvasElement, kind: string, ...rest: unknown[]) {
      if (/webgl/i.test(kind)) return null;
      return (getContext as (...args: unknown[]) => RenderingContext | null).call(this, kind, ...rest);
    } as typeof getContext;
  });
}
