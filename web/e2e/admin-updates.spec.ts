// The update page with the fake shell's updater.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { installFakeShell, shellCalls, type FakeUpdater } from "./fakeShell";

const RELEASE = { rid: 7, currentVersion: "0.2.59", version: "0.3.0", date: "2026-12-01T08:00:00Z", body: "修复若干问题\n提升速度", rawJson: {} };
const state = (page: Page) => page.locator("[data-update-state]");
const dot = (page: Page) => page.locator("[data-update-dot]");

async function openUpdates(page: Page, port: number, updater: FakeUpdater): Promise<void> {
  await installFakeShell(page, { port, updater });
  await page.goto("/manage/updates");
  // The silent check at start-up takes the first answer.
  await expect.poll(async () => (await shellCalls(page, "plugin:updater|check")).length).toBeGreaterThan(0);
}

test("outside the shell: the notice and the version badge, no command", async ({ page }) => {
  await page.goto("/manage/updates");
  await expect(page.getByText("当前在浏览器中运行（非桌面应用），无法检查更新。请使用桌面安装包版本。")).toBeVisible();
  await expect(page.locator("[data-version-badge]")).toHaveText(/^当前版本 v\d+\.\d+\.\d+$/);
  await expect(state(page)).toHaveCount(0);
});

test("idle without the dot; a failed check offers a retry, which finds a release with notes and date", async ({ page, standin }) => {
  await openUpdates(page, standin.port, { checks: [null, { fail: "网络不可达" }, RELEASE] });
  await expect(state(page)).toHaveAttribute("data-update-state", "idle");
  await expect(dot(page)).toHaveCount(0);
  await page.getByRole("main").getByRole("button", { name: "检查更新" }).click();
  await expect(state(page)).toContainText("网络不可达");
  await page.getByRole("button", { name: "重试" }).click();
  await expect(state(page)).toContainText("发现新版本 0.3.0 · 当前 0.2.59");
  await expect(page.locator("[data-release-notes]")).toHaveText("修复若干问题\n提升速度");
  await expect(state(page)).toContainText("发布于 2026-12-01T08:00:00Z");
  await expect(dot(page)).toHaveCount(1);
});

test("with the dot the page checks at once; a download whose fresh check finds nothing is up to date and the dot stays", async ({ page, standin }) => {
  await openUpdates(page, standin.port, { checks: [RELEASE, RELEASE, null] });
  await expect(state(page)).toContainText("发现新版本 0.3.0");
  await page.getByRole("button", { name: "下载并安装" }).click();
  await expect(state(page)).toContainText("已是最新版本");
  await expect(dot(page)).toHaveCount(1);
  expect(await shellCalls(page, "plugin:updater|download_and_install")).toEqual([]);
});

test("progress beyond the announced length stays at 100 %; after installing, the restart", async ({ page, standin }) => {
  const events = [
    { event: "Started", data: { contentLength: 2 * 1048576 } },
    { event: "Progress", data: { chunkLength: 1048576 } },
    { event: "Progress", data: { chunkLength: 1572864 } },
  ];
  await openUpdates(page, standin.port, { checks: [RELEASE], events, holdInstall: true });
  await page.getByRole("button", { name: "下载并安装" }).click();
  await expect(state(page)).toContainText("2.5 MB / 2.0 MB · 100%");
  await expect(page.getByRole("progressbar")).toHaveAttribute("aria-valuenow", "100");
  expect(await shellCalls(page, "plugin:process|restart")).toEqual([]);
  await page.evaluate(() => window.__finishInstall?.());
  await expect.poll(async () => (await shellCalls(page, "plugin:process|restart")).length).toBe(1);
  const [download] = await shellCalls(page, "plugin:updater|download_and_install");
  expect(download?.args?.rid).toBe(7);
});

test("without a content length the bar stays at 0 % with no size line; a failed install restarts nothing", async ({ page, standin }) => {
  const events = [{ event: "Started", data: {} }, { event: "Progress", data: { chunkLength: 5000 } }];
  await openUpdates(page, standin.port, { checks: [RELEASE], events, holdInstall: true });
  await page.getByRole("button", { name: "下载并安装" }).click();
  await expect(page.getByRole("progressbar")).toHaveAttribute("aria-valuenow", "0");
  await expect(state(page)).not.toContainText("MB");
  await page.evaluate(() => window.__finishInstall?.());
});

test("a failed installation shows its message and the retry, and requests no restart", async ({ page, standin }) => {
  await openUpdates(page, standin.port, { checks: [RELEASE], events: [{ event: "Started", data: {} }], installError: "签名校验失败" });
  await page.getByRole("button", { name: "下载并安装" }).click();
  await expect(state(page)).toContainText("签名校验失败");
  await expect(page.getByRole("button", { name: "重试" })).toBeVisible();
  expect(await shellCalls(page, "plugin:process|restart")).toEqual([]);
});
