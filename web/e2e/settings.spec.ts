// The two server settings applied at start-up, and the platform layout.
import type { Page } from "@playwright/test";
import { expect, expectRendered, test } from "./fixtures";
import { installFakeShell, shellCalls } from "./fakeShell";

const chatFontSize = (page: Page) =>
  page.evaluate(() => getComputedStyle(document.documentElement).getPropertyValue("--chat-font-size").trim());
const zoomCalls = async (page: Page) =>
  (await shellCalls(page, "plugin:webview|set_webview_zoom")).map((call) => call.args?.value as number);
const forceWindowsLayout = (page: Page) => page.addInitScript(() => localStorage.setItem("force-win", "1"));

test.describe("UI_SCALE inside the shell", () => {
  for (const { scale, windows, zoom } of [
    { scale: "125", windows: false, zoom: 1.0625 },
    { scale: "125", windows: true, zoom: 1.25 },
    { scale: "100", windows: false, zoom: 0.85 },
    { scale: "85", windows: true, zoom: 0.85 },
    { scale: "120", windows: false, zoom: null },
  ]) {
    test(`${scale} in the ${windows ? "Windows" : "Linux"} layout zooms to ${zoom ?? "nothing"}`, async ({ page, standin }) => {
      await standin.setSetting("UI_SCALE", scale);
      // Applied just before the scale: tells the test that the settings have arrived.
      await standin.setSetting("CHAT_FONT_SIZE", "15");
      await installFakeShell(page, { port: standin.port });
      if (windows) await forceWindowsLayout(page);

      await page.goto("/");
      await expect.poll(() => chatFontSize(page)).toBe("15px");
      if (zoom === null) {
        expect(await zoomCalls(page)).toEqual([]);
      } else {
        await expect.poll(() => zoomCalls(page)).toHaveLength(1);
        expect((await zoomCalls(page))[0]).toBeCloseTo(zoom, 10);
      }
      expect(await page.evaluate(() => document.body.style.transform)).toBe("");
    });
  }
});

for (const { where, refuseZoom } of [
  { where: "outside the shell", refuseZoom: null },
  { where: "inside the shell with the zoom refused", refuseZoom: true },
]) {
  test(`UI_SCALE 150 ${where} scales the body from the top left`, async ({ page, standin }) => {
    await standin.setSetting("UI_SCALE", "150");
    if (refuseZoom) await installFakeShell(page, { port: standin.port, refuse: ["plugin:webview|set_webview_zoom"] });

    await page.goto("/");
    await expect.poll(() => page.evaluate(() => document.body.style.transform)).toBe("scale(1.5)");
    const body = await page.evaluate(() => ({
      origin: document.body.style.transformOrigin,
      width: document.body.getBoundingClientRect().width,
      height: document.body.getBoundingClientRect().height,
      inner: [innerWidth, innerHeight],
    }));
    expect(body.origin).toBe("left top");
    // The box is 100 % / 1.5 wide and high before the transform, the whole window after it.
    expect(body.width).toBeCloseTo(body.inner[0]!, 0);
    expect(body.height).toBeCloseTo(body.inner[1]!, 0);
    const layoutWidth = await page.evaluate(() => document.body.offsetWidth);
    expect(layoutWidth).toBeCloseTo(body.inner[0]! / 1.5, 0);
  });
}

test.describe("CHAT_FONT_SIZE", () => {
  for (const [value, applied] of [
    ["16", "16px"],
    ["0", "14px"],
    ["abc", "14px"],
    ["", "14px"],
  ]) {
    test(`${JSON.stringify(value)} gives ${applied}`, async ({ page, standin }) => {
      await standin.setSetting("CHAT_FONT_SIZE", value!);
      await standin.setSetting("UI_SCALE", "110");
      await installFakeShell(page, { port: standin.port });

      await page.goto("/");
      await expect.poll(() => zoomCalls(page)).toHaveLength(1);
      expect(await chatFontSize(page)).toBe(applied);
    });
  }
});

test("a failing settings route keeps the defaults", async ({ page, standin }) => {
  await standin.script({ route: "/api/settings", status: 500 });
  await standin.setSetting("UI_SCALE", "125");
  await installFakeShell(page, { port: standin.port });

  await page.goto("/");
  await expectRendered(page);
  await expect.poll(() => standin.log().then((log) => log.some((r) => r.path === "/api/settings" && r.status === 500))).toBe(true);
  expect(await chatFontSize(page)).toBe("14px");
  expect(await zoomCalls(page)).toEqual([]);
});

test.describe("platform layout", () => {
  for (const { name, shell, forced, winDeco } of [
    { name: "force-win 1 in a plain browser", shell: false, forced: true, winDeco: true },
    { name: "a plain browser", shell: false, forced: false, winDeco: false },
    { name: "the shell on Linux", shell: true, forced: false, winDeco: false },
    { name: "the shell with force-win 1", shell: true, forced: true, winDeco: true },
  ]) {
    test(`${name}: win-deco ${winDeco ? "set" : "not set"}`, async ({ page, standin }) => {
      if (shell) await installFakeShell(page, { port: standin.port });
      if (forced) await forceWindowsLayout(page);
      await page.goto("/");
      await expectRendered(page);
      expect(await page.evaluate(() => document.body.classList.contains("win-deco"))).toBe(winDeco);
    });
  }
});
