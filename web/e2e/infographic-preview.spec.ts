import type { Frame, Page } from "@playwright/test";
import { installFakeShell, shellCalls } from "./fakeShell";
import { expect, test } from "./fixtures";

const SOURCE = "infographic sequence-steps-simple\ndata\n  items\n    - label 准备\n    - label 发布\n";

async function drawn(page: Page): Promise<Frame> {
  await expect.poll(() => page.frames().some((frame) => frame.url().includes("/api/infographic/renderer"))).toBe(true);
  const frame = page.frames().find((candidate) => candidate.url().includes("/api/infographic/renderer")) as Frame;
  await expect.poll(() => frame.locator("svg text").allTextContents()).toContain("发布");
  return frame;
}

test("a local preview is drawn full-size under its title; Escape closes it back to the application", async ({ page }) => {
  await page.addInitScript((source) => {
    localStorage.setItem("korvel:ig-preview:local-abc-12345678", JSON.stringify({ syntax: source, theme: "dark", title: "路线图" }));
  }, SOURCE);
  await page.goto("/?infographicPreview=local-abc-12345678");
  await expect(page.getByRole("heading", { name: "路线图" })).toBeVisible();
  await expect(page).toHaveTitle("路线图");
  const frame = await drawn(page);
  expect(await frame.evaluate(() => document.body.classList.contains("fill"))).toBe(true);
  await page.keyboard.press("Escape");
  await page.waitForURL((address) => address.search === "");
  await expect(page.locator("[data-preview-token]")).toHaveCount(0);
});

test("a server preview is read by its token", async ({ page, request, standin }) => {
  const created = await request.post(`${standin.url}/api/infographic/preview`, { data: { syntax: SOURCE, theme: "light", title: "" } });
  const { token } = (await created.json()) as { token: string };
  await page.goto(`/?infographicPreview=${token}`);
  await expect(page.getByRole("heading", { name: "Infographic" })).toBeVisible();
  await drawn(page);
});

test("an unknown token shows why the preview could not load", async ({ page }) => {
  await page.goto("/?infographicPreview=nothing-here");
  await expect(page.getByRole("alert")).toHaveText("无法加载预览（未解析到后端地址）。404 Not Found");
});

test("in the shell an unreachable server is named, and 关闭 closes the window through the shell", async ({ page, standin }) => {
  await installFakeShell(page, { port: standin.port });
  await page.route("**/api/infographic/preview/*/data", (route) => route.abort());
  await page.goto("/?infographicPreview=gone-token");
  await expect(page.getByRole("alert")).toContainText(`无法加载预览（API http://127.0.0.1:${standin.port}）。`);
  await page.getByRole("button", { name: "关闭" }).click();
  await expect.poll(() => shellCalls(page, "plugin:window|close")).toHaveLength(1);
});
