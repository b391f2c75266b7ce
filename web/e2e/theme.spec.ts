// Theme mode: stored choice, the system preference, live switching, and the token sets.
import type { Page } from "@playwright/test";
import { expect, expectRendered, test } from "./fixtures";
import "./harnessApi";

const appliedTheme = (page: Page) => page.evaluate(() => document.documentElement.dataset.theme);

test.describe("the stored mode decides the theme at start-up", () => {
  for (const { stored, system, theme } of [
    { stored: "light", system: "dark", theme: "light" },
    { stored: "dark", system: "light", theme: "dark" },
    { stored: "system", system: "dark", theme: "dark" },
    { stored: "system", system: "light", theme: "light" },
    { stored: "sepia", system: "dark", theme: "dark" },
    { stored: null, system: "light", theme: "light" },
  ] as const) {
    test(`"${stored}" with a ${system} system is ${theme}`, async ({ page }) => {
      await page.emulateMedia({ colorScheme: system });
      if (stored !== null) await page.addInitScript((mode) => localStorage.setItem("theme-mode", mode), stored);
      await page.goto("/");
      await expectRendered(page);
      expect(await appliedTheme(page)).toBe(theme);
    });
  }
});

test("in system mode the theme follows the system without a reload", async ({ page }) => {
  await page.emulateMedia({ colorScheme: "light" });
  await page.goto("/");
  await expect.poll(() => appliedTheme(page)).toBe("light");
  await page.emulateMedia({ colorScheme: "dark" });
  await expect.poll(() => appliedTheme(page)).toBe("dark");
  const background = await page.evaluate(() => getComputedStyle(document.body).backgroundColor);
  expect(background).toBe("rgb(27, 26, 23)");
});

test("after choosing light a system switch changes nothing; choosing system follows it again", async ({ page, harnessUrl }) => {
  await page.emulateMedia({ colorScheme: "light" });
  await page.goto(harnessUrl);
  await page.evaluate(() => window.harness.initTheme());

  await page.evaluate(() => window.harness.setThemeMode("light"));
  await page.emulateMedia({ colorScheme: "dark" });
  expect(await appliedTheme(page)).toBe("light");
  expect(await page.evaluate(() => [localStorage.getItem("theme-mode"), window.harness.getThemeMode()])).toEqual(["light", "light"]);

  await page.evaluate(() => window.harness.setThemeMode("system"));
  expect(await appliedTheme(page)).toBe("dark");
  await page.emulateMedia({ colorScheme: "light" });
  await expect.poll(() => appliedTheme(page)).toBe("light");

  await page.evaluate(() => localStorage.setItem("theme-mode", "sepia"));
  expect(await page.evaluate(() => window.harness.getThemeMode())).toBe("system");
});

test("every colour token has a dark value; the rest are theme-independent", async ({ page }) => {
  await page.goto("/");
  const sets = await page.evaluate(() => {
    const names = (selector: string) =>
      [...document.styleSheets]
        .flatMap((sheet) => [...sheet.cssRules])
        .filter((rule): rule is CSSStyleRule => rule instanceof CSSStyleRule && rule.selectorText === selector)
        .flatMap((rule) => [...rule.style])
        .filter((name) => name.startsWith("--"));
    return { light: names(":root"), dark: names(':root[data-theme="dark"]') };
  });
  // The focus ring is made from the accent, so it follows the theme without a dark value of its own.
  const independent = /^--(radius-|ease-|motion-|chat-|surface|text|green|blue|red|amber|sans|mono|focus-ring)/;
  expect(sets.dark.length).toBeGreaterThan(20);
  expect(sets.dark.filter((name) => !sets.light.includes(name))).toEqual([]);
  expect(sets.light.filter((name) => !sets.dark.includes(name) && !independent.test(name))).toEqual([]);

  await page.evaluate(() => (document.documentElement.dataset.theme = "dark"));
  const modal = await page.evaluate(() => {
    const probe = document.createElement("div");
    probe.className = "bg-bg-modal";
    document.body.append(probe);
    return getComputedStyle(probe).backgroundColor;
  });
  expect(modal).toBe("rgb(42, 41, 38)");
});

/** The brightness (0 black, 1 white) of the element's background laid over the page's. */
const backgroundLuminance = (page: Page, selector: string) =>
  page.locator(selector).evaluate((element) => {
    const channels = (colour: string) => (colour.match(/[\d.]+/g) ?? []).map(Number);
    const [r, g, b, a = 1] = channels(getComputedStyle(element).backgroundColor);
    const [pr, pg, pb] = channels(getComputedStyle(document.body).backgroundColor);
    const over = (top: number, under: number) => (top * a + under * (1 - a)) / 255;
    return 0.2126 * over(r, pr) + 0.7152 * over(g, pg) + 0.0722 * over(b, pb);
  });

/** Dark backgrounds stay below a fifth of white, light ones above four fifths. */
async function expectBackground(page: Page, selector: string, dark: boolean): Promise<void> {
  const luminance = await backgroundLuminance(page, selector);
  if (dark) expect(luminance, selector).toBeLessThan(0.2);
  else expect(luminance, selector).toBeGreaterThan(0.8);
}

test.describe("the dark: styles follow the app's theme, not the system's", () => {
  for (const { system, theme } of [
    { system: "light", theme: "dark" },
    { system: "dark", theme: "light" },
    { system: "dark", theme: "system" },
  ] as const) {
    const dark = theme === "dark" || (theme === "system" && system === "dark");
    test(`"${theme}" on a ${system} system: the error banner and the environment pills are ${dark ? "dark" : "light"}`, async ({ page }) => {
      await page.emulateMedia({ colorScheme: system });
      await page.addInitScript((mode) => localStorage.setItem("theme-mode", mode), theme);
      await page.route("**/api/channels", (route) => route.fulfill({ status: 500, json: { detail: "down" } }));
      await page.goto("/manage/channels");
      await expect(page.getByRole("alert")).toContainText("500");
      await expectBackground(page, '[role="alert"]', dark);

      await page.goto("/manage/env");
      await expect(page.locator("#env-item-java")).toContainText("Missing");
      for (const pill of ["#env-item-python .rounded-full", "#env-item-java .rounded-full"]) {
        await expectBackground(page, pill, dark);
      }
    });
  }
});
