// The sidebar's logo sticker: scaled into its slot, coloured by the theme, peeled by a click,
// never focused; flat without WebGL, an empty slot of the same size without its module.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { openFrame } from "./frame-helpers";
import { changedPixels, countWebGLRequests, snapshot, webglRequests, withoutWebGL } from "./sticker-helpers";

const slot = (page: Page) => page.locator("[data-sidebar] [data-logo-slot]");
const logo = (page: Page) => slot(page).locator("korvel-sticker");

type Sticker = HTMLElement & {
  setPeelProgress(p: number, path: unknown): void;
  reset(): void;
  readonly settings: { outline: { color: string }; shadow: { opacity: number }; back: { gloss: number; roughness: number } };
};

declare global {
  interface Window {
    __peels?: Array<number | "reset">;
  }
}

/** Records every peel progress the sidebar sets, and every reset, in window.__peels. */
async function recordPeels(page: Page): Promise<void> {
  await logo(page).evaluate((element) => {
    const sticker = element as Sticker;
    const peels: Array<number | "reset"> = (window.__peels = []);
    const setPeel = sticker.setPeelProgress.bind(sticker);
    const reset = sticker.reset.bind(sticker);
    sticker.setPeelProgress = (progress, path) => (peels.push(progress), setPeel(progress, path));
    sticker.reset = () => (peels.push("reset"), reset());
  });
}

/** Opens the frame and waits until the logo sticker has drawn. */
async function openWithLogo(page: Page): Promise<void> {
  await openFrame(page);
  await expect(logo(page)).toHaveCount(1);
  await expect.poll(() => snapshot(page, "logo", "[data-sidebar] korvel-sticker")).toBeGreaterThan(1000);
}

async function slotBox(page: Page) {
  return (await slot(page).boundingBox())!;
}

test("the logo is the sticker, scaled into its 148 × 36 slot, drawn, with its tooltip", async ({ page }) => {
  await openWithLogo(page);
  await expect(slot(page)).toHaveAttribute("title", "拖拽撕开 · 点击也会动");
  const box = await slotBox(page);
  expect([box.width, box.height]).toEqual([148, 36]);
  const scale = Math.min(148 / 480, 36 / 300) * 2.85;
  const drawn = (await logo(page).boundingBox())!;
  expect(drawn.width).toBeCloseTo(480 * scale, 0);
  expect(drawn.height).toBeCloseTo(300 * scale, 0);
  expect(drawn.x - box.x).toBeCloseTo((148 - 480 * scale) / 2 - 52 * scale, 0);
  expect(drawn.y - box.y).toBeCloseTo((36 - 300 * scale) / 2, 0);
  await expect(page.getByRole("heading", { name: "Korvel" })).toBeVisible();
});

test("a theme change rebuilds the look from the theme's variables", async ({ page }) => {
  await openWithLogo(page);
  const look = () => logo(page).evaluate((element) => {
    const { outline, shadow, back } = (element as Sticker).settings;
    return { outline: outline.color, shadow: shadow.opacity, gloss: back.gloss, roughness: back.roughness };
  });
  await expect.poll(look).toEqual({ outline: "#FFFEFB", shadow: 0.18, gloss: 0.55, roughness: 0.35 });
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
  await expect.poll(look).toEqual({ outline: "#242320", shadow: 0.45, gloss: 0.45, roughness: 0.45 });
});

test("a click peels up to 0.45 and back, lets the sticker out of the slot meanwhile, and takes no focus", async ({ page }) => {
  await openWithLogo(page);
  await recordPeels(page);
  await expect(slot(page)).toHaveCSS("overflow", "hidden");
  // The page gives its composer the focus at start; the click leaves it there.
  const focusBefore = await page.evaluateHandle(() => document.activeElement);
  await slot(page).click();
  await expect(slot(page)).toHaveCSS("overflow", "visible");
  expect(await page.evaluate((before) => document.activeElement === before, focusBefore)).toBe(true);
  await expect.poll(() => page.evaluate(() => window.__peels!.at(-1))).toBe("reset");
  const peels = (await page.evaluate(() => window.__peels!)).filter((p): p is number => p !== "reset");
  expect(Math.max(...peels)).toBeCloseTo(0.45, 5);
  expect(peels.at(-1)).toBe(0);
  // Up to the highest point, then down again: no step goes back.
  const top = peels.indexOf(Math.max(...peels));
  expect(peels.slice(0, top + 1)).toEqual([...peels.slice(0, top + 1)].sort((a, b) => a - b));
  expect(peels.slice(top)).toEqual([...peels.slice(top)].sort((a, b) => b - a));
  await expect(slot(page)).toHaveCSS("overflow", "hidden");
});

test("a press during the click peel stops it and resets the sticker; a long press is no click", async ({ page }) => {
  await openWithLogo(page);
  await recordPeels(page);
  await slot(page).click();
  await expect.poll(() => page.evaluate(() => window.__peels!.length)).toBeGreaterThan(0);
  const box = await slotBox(page);
  await page.mouse.move(box.x + 4, box.y + 4);
  await page.mouse.down();
  const stoppedAt = await page.evaluate(() => window.__peels!.length);
  expect(await page.evaluate(() => window.__peels!.at(-1))).toBe("reset");
  // Held past the click time: released, no new peel starts.
  await page.waitForTimeout(400);
  await page.mouse.up();
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  expect(await page.evaluate(() => window.__peels!.length)).toBe(stoppedAt);
});

test("at rest the logo asks for no WebGL context; a click peel makes one", async ({ page }) => {
  await countWebGLRequests(page);
  await openWithLogo(page);
  expect(await webglRequests(page)).toBe(0);
  await recordPeels(page);
  await slot(page).click();
  await expect.poll(() => page.evaluate(() => window.__peels!.at(-1))).toBe("reset");
  expect(await webglRequests(page)).toBe(1);
});

test("without WebGL the logo is drawn flat, and a click leaves it so", async ({ page }) => {
  await withoutWebGL(page);
  await openWithLogo(page);
  await snapshot(page, "flat", "[data-sidebar] korvel-sticker");
  await recordPeels(page);
  await slot(page).click();
  await expect.poll(() => page.evaluate(() => window.__peels!.length)).toBeGreaterThan(2);
  await snapshot(page, "clicked", "[data-sidebar] korvel-sticker");
  expect(await changedPixels(page, "flat", "clicked")).toBe(0);
});

test("when its module fails to load the slot stays empty and keeps its size", async ({ page }) => {
  await page.route("**/vendor/korvel-sticker.js", (route) => route.fulfill({ status: 404, body: "" }));
  const loaded = page.waitForResponse("**/vendor/korvel-sticker.js");
  await openFrame(page);
  await loaded;
  await expect(logo(page)).toHaveCount(0);
  const box = await slotBox(page);
  expect([box.width, box.height]).toEqual([148, 36]);
  await expect(page.locator("[data-sidebar]").getByRole("button", { name: "隐藏侧栏" })).toBeVisible();
});
