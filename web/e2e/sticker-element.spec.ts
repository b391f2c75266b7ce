// The sticker element on a bare page: it defines itself, draws the wordmark, takes the settings,
// follows the peel progress and lies flat again after a reset; without WebGL it stays flat.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import {
  canvasArea,
  changedPixels,
  countWebGLRequests,
  defineAndSetSource,
  DIAGONAL,
  openStickerPage,
  pixelsNear,
  snapshot,
  webglRequests,
  withoutWebGL,
} from "./sticker-helpers";

type Sticker = HTMLElement & {
  setSettings(s: unknown): void;
  setPeelProgress(p: number, path?: unknown): void;
  reset(): void;
  readonly settings: Record<string, unknown>;
};

const sticker = (page: Page) => ({
  settings: (patch: unknown) => page.evaluate((patch) => (document.getElementById("s") as Sticker).setSettings(patch), patch),
  peel: (progress: number) =>
    page.evaluate(([p, path]) => (document.getElementById("s") as Sticker).setPeelProgress(p as number, path), [progress, DIAGONAL] as const),
  reset: () => page.evaluate(() => (document.getElementById("s") as Sticker).reset()),
  inUse: () => page.evaluate(() => (document.getElementById("s") as Sticker).settings),
});

test.beforeEach(async ({ page }) => {
  await openStickerPage(page);
});

test("the element defines itself and draws the wordmark on a non-blank canvas", async ({ page }) => {
  expect(await defineAndSetSource(page)).toBeNull();
  const covered = await snapshot(page, "flat");
  const area = await canvasArea(page);
  // The sticker and its shadow take part of the element, never all of it.
  expect(covered).toBeGreaterThan(area / 20);
  expect(covered).toBeLessThan(area / 2);
  // Each run's colour is there, and the outline's white around them.
  for (const colour of ["#c45a2c", "#161513", "#ffffff"]) expect(await pixelsNear(page, "flat", colour), colour).toBeGreaterThan(50);
});

test("the element takes no keyboard focus", async ({ page }) => {
  await defineAndSetSource(page);
  await page.keyboard.press("Tab");
  expect(await page.evaluate(() => document.activeElement?.tagName)).toBe("BODY");
  await page.locator("#s").click({ position: { x: 10, y: 10 } });
  expect(await page.evaluate(() => [document.activeElement?.tagName, document.getElementById("s")!.shadowRoot!.activeElement])).toEqual(["BODY", null]);
});

test("settings change the drawing, and the low quality turns sound off and the wind to 0", async ({ page }) => {
  await defineAndSetSource(page);
  await snapshot(page, "before");
  await sticker(page).settings({ outline: { width: 14, color: "#2f6bd8" }, shadow: { opacity: 0 } });
  await snapshot(page, "after");
  expect(await changedPixels(page, "before", "after")).toBeGreaterThan(500);
  expect(await pixelsNear(page, "after", "#2f6bd8")).toBeGreaterThan(200);

  await sticker(page).settings({ sound: { enabled: true, volume: 0.28 }, wind: 0.2, quality: "medium", peel: { radius: 0.2 } });
  expect(await sticker(page).inUse()).toMatchObject({ sound: { enabled: true, volume: 0.28 }, wind: 0.2, quality: "medium", peel: { radius: 0.2, stiffness: 0.85 } });
  await sticker(page).settings({ quality: "low" });
  expect(await sticker(page).inUse()).toMatchObject({ sound: { enabled: false }, wind: 0, quality: "low" });
});

test("the sticker follows the peel progress, shows its back, and lies flat again after a reset", async ({ page }) => {
  await defineAndSetSource(page);
  await sticker(page).settings({ back: { color: "#2f6bd8", gloss: 0, roughness: 1 } });
  await snapshot(page, "flat");
  expect(await pixelsNear(page, "flat", "#2f6bd8")).toBe(0);

  await sticker(page).peel(0.3);
  await snapshot(page, "lifted");
  await sticker(page).peel(0.62);
  await snapshot(page, "further");
  expect(await changedPixels(page, "flat", "lifted")).toBeGreaterThan(300);
  expect(await changedPixels(page, "lifted", "further")).toBeGreaterThan(300);
  // The flap shows its back, lit and shaded in the back colour.
  const back = await page.evaluate(() => {
    const pixels = window.__stickerShots!.further!;
    let bluish = 0;
    for (let i = 0; i < pixels.length; i += 4) if (pixels[i + 3]! > 200 && pixels[i + 2]! > pixels[i]! + 60) bluish++;
    return bluish;
  });
  expect(back).toBeGreaterThan(200);

  await sticker(page).reset();
  await snapshot(page, "reset");
  expect(await changedPixels(page, "flat", "reset")).toBe(0);
  // A progress of 0 is flat as well.
  await sticker(page).peel(0.5);
  await sticker(page).peel(0);
  await snapshot(page, "zero");
  expect(await changedPixels(page, "flat", "zero")).toBe(0);
});

test("dragging from the sticker peels it, and on release it snaps back flat", async ({ page }) => {
  await defineAndSetSource(page);
  await snapshot(page, "flat");
  const box = (await page.locator("#s").boundingBox())!;
  // The lower left of the wordmark, then towards the upper right.
  const start = { x: box.x + box.width * 0.27, y: box.y + box.height * 0.6 };
  await page.mouse.move(start.x, start.y);
  await page.mouse.down();
  await page.mouse.move(start.x + 60, start.y - 30, { steps: 6 });
  await expect.poll(async () => (await snapshot(page, "dragged"), changedPixels(page, "flat", "dragged"))).toBeGreaterThan(300);
  await page.mouse.up();
  await expect.poll(async () => (await snapshot(page, "released"), changedPixels(page, "flat", "released"))).toBe(0);
});

test("a press beside the sticker, away from it, does not peel", async ({ page }) => {
  await defineAndSetSource(page);
  await snapshot(page, "flat");
  const box = (await page.locator("#s").boundingBox())!;
  await page.mouse.move(box.x + 8, box.y + 8);
  await page.mouse.down();
  await page.mouse.move(box.x + 200, box.y + 150, { steps: 4 });
  await snapshot(page, "pressed");
  await page.mouse.up();
  expect(await changedPixels(page, "flat", "pressed")).toBe(0);
});

test("lying flat it asks for no WebGL context; the first fold makes one, which later folds reuse", async ({ page }) => {
  await countWebGLRequests(page);
  await page.reload();
  expect(await defineAndSetSource(page)).toBeNull();
  await snapshot(page, "flat");
  await sticker(page).peel(0);
  await sticker(page).reset();
  expect(await webglRequests(page)).toBe(0);

  await sticker(page).peel(0.3);
  await snapshot(page, "lifted");
  expect(await webglRequests(page)).toBe(1);
  expect(await changedPixels(page, "flat", "lifted")).toBeGreaterThan(300);
  await sticker(page).reset();
  await snapshot(page, "reset");
  expect(await changedPixels(page, "flat", "reset")).toBe(0);
  await sticker(page).peel(0.5);
  await snapshot(page, "again");
  expect(await changedPixels(page, "flat", "again")).toBeGreaterThan(300);
  expect(await webglRequests(page)).toBe(1);
});

test("without WebGL the sticker is drawn flat and a peel leaves it so", async ({ page }) => {
  await withoutWebGL(page);
  await page.reload();
  expect(await defineAndSetSource(page)).toBeNull();
  expect(await snapshot(page, "flat")).toBeGreaterThan((await canvasArea(page)) / 20);
  await sticker(page).peel(0.5);
  await snapshot(page, "peeled");
  expect(await changedPixels(page, "flat", "peeled")).toBe(0);
});

test("an unusable source is refused", async ({ page }) => {
  await defineAndSetSource(page);
  const refusals = await page.evaluate(async () => {
    const element = document.getElementById("s") as unknown as { setSource(s: unknown): Promise<void> };
    const texts: string[] = [];
    for (const source of [null, { type: "image" }, { type: "text", text: "  " }]) {
      await element.setSource(source).then(() => texts.push("accepted"), (error) => texts.push(String(error)));
    }
    return texts;
  });
  expect(refusals).toEqual([
    "TypeError: the sticker source must be a text source",
    "TypeError: the sticker source must be a text source",
    "TypeError: the sticker source has no text",
  ]);
});
