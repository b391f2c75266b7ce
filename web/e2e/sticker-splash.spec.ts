// The splash page with the sticker: it takes the sticker's place over the wordmark, plays the
// entrance through the peel progress and ends flat; without the sticker the wordmark stays.
// The health probe runs the same either way.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { installFakeShell, shellCalls } from "./fakeShell";
import { changedPixels, snapshot, STICKER_MODULE, withoutWebGL } from "./sticker-helpers";

declare global {
  interface Window {
    __peels?: Array<number | "reset">;
  }
}

type Sticker = HTMLElement & { setPeelProgress(p: number, path?: unknown): void; reset(): void };

/** Records every peel progress the page sets on the sticker, and every reset, in window.__peels. */
const recordPeels = (page: Page) =>
  page.addInitScript(() => {
    const peels: Array<number | "reset"> = (window.__peels = []);
    void customElements.whenDefined("korvel-sticker").then((element) => {
      const proto = element.prototype as Sticker;
      const { setPeelProgress, reset } = proto;
      proto.setPeelProgress = function (this: Sticker, progress, path) {
        peels.push(progress);
        setPeelProgress.call(this, progress, path);
      };
      proto.reset = function (this: Sticker) {
        peels.push("reset");
        reset.call(this);
      };
    });
  });

const wrap = (page: Page) => page.locator("#sticker-wrap");

test("the sticker replaces the wordmark, plays the entrance and ends flat; the page loads only the sticker module", async ({ page }) => {
  const requested: string[] = [];
  page.on("request", (r) => requested.push(new URL(r.url()).pathname));
  await recordPeels(page);
  await page.goto("/splash.html");

  await expect(wrap(page)).toHaveClass(/is-ready/);
  await expect(page.locator(".wordmark")).toHaveCSS("opacity", "0");
  await expect(page.locator("#splash-sticker")).toHaveCSS("opacity", "1");
  await expect.poll(() => page.evaluate(() => window.__peels!.at(-1))).toBe("reset");

  const peels = (await page.evaluate(() => window.__peels!)).filter((p): p is number => p !== "reset");
  expect(Math.max(...peels)).toBeCloseTo(0.62, 5);
  // The small second wiggle: after coming back to 0, up to 0.16 and down again.
  const firstRest = peels.indexOf(0, peels.indexOf(Math.max(...peels)));
  expect(Math.max(...peels.slice(firstRest))).toBeCloseTo(0.16, 5);
  expect(peels.at(-1)).toBe(0);

  expect(await snapshot(page, "end", "#splash-sticker")).toBeGreaterThan(500);
  await page.evaluate(() => {
    const sticker = document.getElementById("splash-sticker") as Sticker;
    sticker.setPeelProgress(0.4);
    sticker.reset();
  });
  await snapshot(page, "flat", "#splash-sticker");
  expect(await changedPixels(page, "end", "flat")).toBe(0);
  expect(new Set(requested)).toEqual(new Set(["/splash.html", STICKER_MODULE]));
  // Focus never lands on the sticker.
  await page.locator("#sticker-wrap").click();
  expect(await page.evaluate(() => document.activeElement?.tagName)).toBe("BODY");
});

test("when the sticker module fails to load the wordmark stays, and the probe ends the splash as before", async ({ page, standin }) => {
  await page.route(`**${STICKER_MODULE}`, (route) => route.fulfill({ status: 404, body: "" }));
  await installFakeShell(page, { port: standin.port });
  const loaded = page.waitForResponse(`**${STICKER_MODULE}`);
  await page.goto("/splash.html");
  await loaded;
  await expect.poll(() => shellCalls(page, "splash_done").then((calls) => calls.length)).toBe(1);
  await expect(wrap(page)).not.toHaveClass(/is-ready/);
  await expect(page.locator(".wordmark")).toHaveCSS("opacity", "1");
  await expect(page.locator(".wordmark")).toHaveText("Korvel");
});

test("without WebGL the sticker stands flat in place of the wordmark, and the probe ends the splash as before", async ({ page, standin }) => {
  await withoutWebGL(page);
  await recordPeels(page);
  await installFakeShell(page, { port: standin.port });
  await page.goto("/splash.html");
  await expect(wrap(page)).toHaveClass(/is-ready/);
  await expect.poll(() => page.evaluate(() => window.__peels!.at(-1))).toBe("reset");
  await snapshot(page, "after the entrance", "#splash-sticker");
  await page.evaluate(() => (document.getElementById("splash-sticker") as Sticker).setPeelProgress(0.4));
  await snapshot(page, "peeled", "#splash-sticker");
  expect(await changedPixels(page, "after the entrance", "peeled")).toBe(0);
  await expect.poll(() => shellCalls(page, "splash_done").then((calls) => calls.length)).toBe(1);
});

test("with the sticker the probe ends the splash as before", async ({ page, standin }) => {
  await installFakeShell(page, { port: standin.port });
  await page.goto("/splash.html");
  await expect(wrap(page)).toHaveClass(/is-ready/);
  await expect.poll(() => shellCalls(page, "splash_done").then((calls) => calls.length)).toBe(1);
  await expect(page.locator("#msg")).toHaveText("即将就绪···");
});
