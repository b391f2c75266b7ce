import type { Page } from "@playwright/test";
import { installFakeShell, shellCalls } from "./fakeShell";
import { expect, test } from "./infographic-fixtures";
import { PLAN, planSource, showToolbar, writeFile } from "./infographic-helpers";

const openButton = (page: Page) => page.getByRole("toolbar", { name: "信息图工具" }).getByRole("button", { name: "在新窗口打开" });

test.beforeEach(async ({ request, standin }) => writeFile(request, standin.url, PLAN, planSource("设计", "开发")));

test("in a browser the preview opens in a named window without opener or referrer, its data kept locally", async ({ page, infographicUrl }) => {
  await showToolbar(page, infographicUrl);
  const popup = page.waitForEvent("popup");
  await openButton(page).click();
  const preview = await popup;
  await preview.waitForURL(/infographicPreview=/);
  const token = new URL(preview.url()).searchParams.get("infographicPreview") as string;
  expect(new URL(preview.url()).pathname).toBe(new URL(infographicUrl).pathname);
  expect(await preview.evaluate(() => ({ name: window.name, opener: window.opener, referrer: document.referrer }))).toEqual({
    name: `ig-preview-${token.slice(0, 12)}`,
    opener: null,
    referrer: "",
  });
  const stored = await page.evaluate((key) => localStorage.getItem(key), `korvel:ig-preview:${token}`);
  expect(JSON.parse(stored as string)).toEqual({ syntax: planSource("设计", "开发"), theme: "light", title: "plan.infographic" });
});

test("a blocked browser window is reported in the view", async ({ page, infographicUrl }) => {
  await page.addInitScript(() => (window.open = () => null));
  await showToolbar(page, infographicUrl);
  await openButton(page).click();
  await expect(page.getByRole("alert")).toHaveText("浏览器拦截了弹窗，请允许本站弹窗后重试");
});

test.describe("in the shell", () => {
  test("a preview window is created once; the same preview again focuses it", async ({ page, standin, infographicUrl }) => {
    await installFakeShell(page, { port: standin.port });
    await showToolbar(page, infographicUrl);
    await openButton(page).click();
    await expect.poll(() => shellCalls(page, "plugin:webview|create_webview_window")).toHaveLength(1);
    const { options } = (await shellCalls(page, "plugin:webview|create_webview_window"))[0]?.args as { options: Record<string, unknown> };
    const token = decodeURIComponent(String(options.url).replace("index.html?infographicPreview=", ""));
    expect(options).toEqual({
      label: `ig-preview-${token.slice(0, 12)}`,
      url: `index.html?infographicPreview=${encodeURIComponent(token)}`,
      title: "plan.infographic",
      width: 1280,
      height: 900,
      minWidth: 640,
      minHeight: 480,
      center: true,
      focus: true,
      resizable: true,
      decorations: true,
    });
    await openButton(page).click();
    await expect.poll(() => shellCalls(page, "plugin:window|set_focus")).toHaveLength(1);
    expect((await shellCalls(page, "plugin:window|set_focus"))[0]?.args).toEqual({ label: options.label });
    expect(await shellCalls(page, "plugin:webview|create_webview_window")).toHaveLength(1);
    expect(await shellCalls(page, "plugin:shell|open")).toEqual([]);
  });

  test("1,500 ms without an answer of the window counts as opened", async ({ page, standin, infographicUrl }) => {
    const start = new Date("2026-03-21T10:00:00+08:00");
    await page.clock.install({ time: start });
    await page.clock.pauseAt(new Date(start.getTime() + 1_000));
    await installFakeShell(page, { port: standin.port, newWindow: "silent" });
    await showToolbar(page, infographicUrl);
    await openButton(page).click();
    await expect.poll(() => shellCalls(page, "plugin:webview|create_webview_window")).toHaveLength(1);
    await page.clock.runFor(1_400);
    expect(await shellCalls(page, "plugin:event|unlisten")).toEqual([]);
    await page.clock.runFor(100);
    await expect.poll(() => shellCalls(page, "plugin:event|unlisten")).toHaveLength(2);
    expect(await shellCalls(page, "plugin:shell|open")).toEqual([]);
    await expect(page.getByRole("alert")).toHaveCount(0);
  });

  test("a window that fails falls back to the system browser, and a refused fallback is shown", async ({ page, standin, infographicUrl }) => {
    await installFakeShell(page, { port: standin.port, newWindow: "error" });
    await showToolbar(page, infographicUrl);
    await openButton(page).click();
    await expect.poll(() => shellCalls(page, "plugin:shell|open")).toHaveLength(1);
    const address = String((await shellCalls(page, "plugin:shell|open"))[0]?.args?.path);
    expect(address).toMatch(new RegExp(`^${new URL(infographicUrl).origin}/e2e/harness/infographic-harness\\.html\\?infographicPreview=`));
    await expect(page.getByRole("alert")).toHaveCount(0);

    await installFakeShell(page, { port: standin.port, newWindow: "error", refuse: ["plugin:shell|open"] });
    await page.reload();
    await showToolbar(page, infographicUrl);
    await openButton(page).click();
    await expect(page.getByRole("alert")).toHaveText("无法创建预览窗口");
  });
});
