// The smallest window, 900 × 600: what the pages show is whole, not cut or pushed out of sight.
import type { Locator, Page } from "@playwright/test";
import { openChat } from "./chat-helpers";
import { expect, test } from "./fixtures";

test.beforeEach(async ({ page }) => {
  await page.setViewportSize({ width: 900, height: 600 });
});

const cut = (element: Locator) => element.evaluate((box) => box.scrollWidth > box.clientWidth);

/** Every control of the element's box lies inside the visible part of `within`. */
async function inSight(element: Locator, within: Locator): Promise<boolean> {
  const [box, area] = [await element.boundingBox(), await within.boundingBox()];
  return !!box && !!area && box.x >= area.x && box.x + box.width <= area.x + area.width + 0.5;
}

test("the new-requirement dialog shows its runtime choice whole", async ({ page }) => {
  await page.goto("/work/p-korvel");
  await page.getByRole("button", { name: "新建需求" }).first().click();
  const runtime = page.getByRole("dialog").getByRole("button", { name: "执行环境" });
  await expect(runtime).toBeVisible();
  expect(await cut(runtime.locator("span.truncate")), "the runtime's name is cut").toBe(false);
});

test("the environment page shows its install commands whole", async ({ page }) => {
  await page.goto("/manage/env");
  const command = page.locator("code", { hasText: "sudo apt-get install -y golang" });
  await expect(command).toBeVisible();
  expect(await cut(command), "the command is cut").toBe(false);
});

async function expectTableUsable(page: Page, { withTime }: { withTime: boolean }): Promise<void> {
  const scroller = page.locator("[data-project-page] .overflow-auto").first();
  const row = page.locator("[data-requirement-id]").first();
  await expect(row).toBeVisible();
  expect(await scroller.evaluate((box) => box.scrollWidth <= box.clientWidth), "the table scrolls sideways").toBe(true);
  if (withTime) expect(await inSight(page.getByRole("columnheader", { name: "最后更新" }), scroller)).toBe(true);
  expect(await inSight(row.getByRole("button", { name: /删除需求/ }), scroller)).toBe(true);
  expect(await inSight(row.locator("[data-row-title]"), scroller)).toBe(true);
}

test("the Work page's table keeps the time and the delete button in sight", async ({ page }) => {
  await page.goto("/work/p-korvel");
  await expectTableUsable(page, { withTime: true });
});

// The main column is 172 px wide here (the file panel keeps its 480 px): the title and the delete button remain.
test("the Work page's table stays usable with the file panel beside it", async ({ page }) => {
  await openChat(page, "/c/t-sql");
  // The shortcut is not taken from the composer, where Ctrl+B may be typing.
  await page.evaluate(() => (document.activeElement as HTMLElement | null)?.blur());
  await page.keyboard.press("Control+b");
  await expect(page.locator("[data-file-tree]")).toBeVisible();
  await page.locator("[data-sidebar]").getByRole("tab", { name: "工作" }).click();
  await page.locator("[data-sidebar]").getByRole("button", { name: "Korvel 桌面端" }).click();
  await expectTableUsable(page, { withTime: false });
});
