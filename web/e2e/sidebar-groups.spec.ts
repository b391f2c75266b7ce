// The sidebar's date groups, pinning, and the quick switcher, against the stand-in.
import { expect, test } from "./fixtures";
import { currentRow, openFrame, requestsTo, scriptThreadList, threadRow } from "./frame-helpers";
import { holdRoute } from "./held-routes";

test("conversations fall into date groups by the local date; 本月 and 更早 start folded", async ({ page, standin }) => {
  // Saturday 2026-03-21, 15:00 in Shanghai (the browser's zone).
  await page.clock.setFixedTime(new Date("2026-03-21T15:00:00+08:00"));
  await scriptThreadList(standin, [
    { id: "today", updated_at: "2026-03-21T01:00:00.000Z" },
    { id: "zoneless-today", updated_at: "2026-03-20T16:30:00.000" },
    { id: "late-yesterday", updated_at: "2026-03-20T15:59:00.000Z" },
    { id: "six-days", updated_at: "2026-03-15T04:00:00.000Z" },
    { id: "first-of-month", updated_at: "2026-03-01T04:00:00.000Z" },
    { id: "last-year", updated_at: "2025-11-01T04:00:00.000Z" },
    { id: "pinned-old", updated_at: "2024-01-01T00:00:00.000Z", pinned: true },
  ]);
  await openFrame(page);

  const group = (name: string) => page.locator(`[data-sidebar] [data-date-group="${name}"]`);
  await expect(page.locator("[data-sidebar] [data-date-group]")).toHaveCount(5);
  await expect(group("今天").locator("[data-thread-id]")).toHaveCount(2);
  await expect(group("昨天").locator('[data-thread-id="late-yesterday"]')).toBeVisible();
  await expect(group("本周").locator('[data-thread-id="six-days"]')).toBeVisible();
  await expect(group("本月").getByRole("button", { name: /本月/ })).toHaveAttribute("aria-expanded", "false");
  await expect(threadRow(page, "first-of-month")).toHaveCount(0);
  await expect(threadRow(page, "last-year")).toHaveCount(0);
  await expect(page.locator("[data-sidebar]").getByText("置顶")).toBeVisible();
  await expect(threadRow(page, "pinned-old")).toBeVisible();

  await group("本月").getByRole("button", { name: /本月/ }).click();
  await expect(threadRow(page, "first-of-month")).toBeVisible();
});

test("pinning shows at once and rolls back when the server refuses", async ({ page, standin }) => {
  await openFrame(page);
  await standin.script({ route: "/api/threads/{id}", method: "PATCH", status: 500, times: 1 });
  const pinning = await holdRoute(page, "/api/threads/t-sql", "PATCH");
  const row = threadRow(page, "t-sql");
  // The seeded conversation's day group depends on the hour the run starts at.
  const dateGroup = await row.evaluate((element) => element.closest("[data-date-group]")?.getAttribute("data-date-group"));
  expect(dateGroup).toBeTruthy();
  await row.hover();
  await row.getByRole("button", { name: "置顶" }).click();
  await expect(page.locator("[data-sidebar] section").first().locator('[data-thread-id="t-sql"]')).toBeVisible();
  await expect(row.getByRole("button", { name: "取消置顶" })).toBeVisible();
  pinning.release();
  await expect(row.getByRole("button", { name: "置顶", exact: true })).toBeAttached();
  await expect(page.locator(`[data-date-group="${dateGroup}"] [data-thread-id="t-sql"]`)).toBeVisible();
  expect(await requestsTo(standin, "PATCH", "/api/threads/t-sql")).toBe(1);
});

test("the quick switcher: Ctrl+U, filtering, arrows, Enter; Escape closes; Shift does nothing", async ({ page }) => {
  await openFrame(page);
  const switcher = page.locator("[data-quick-switcher]");

  await page.keyboard.press("Control+Shift+U");
  await expect(switcher).toHaveCount(0);

  await page.keyboard.press("Control+u");
  await expect(switcher.getByPlaceholder("搜索聊天对话…")).toBeFocused();
  await expect(switcher.getByText("最近对话")).toBeVisible();
  await expect(switcher.getByRole("option")).toHaveCount(12);
  await expect(switcher.getByRole("option").first()).toHaveAttribute("aria-selected", "true");

  await page.keyboard.type("模块");
  await expect(switcher.getByRole("option")).toHaveCount(2);
  await page.keyboard.press("ArrowDown");
  await page.keyboard.press("ArrowDown");
  await expect(switcher.getByRole("option").nth(1)).toHaveAttribute("aria-selected", "true");
  await page.keyboard.press("Enter");
  await expect(switcher).toHaveCount(0);
  await expect(currentRow(page)).toHaveAttribute("data-thread-id", "t-refactor-fork");
  await expect(page).toHaveURL(/\/c\/t-refactor-fork$/);

  await page.keyboard.press("Control+u");
  await page.keyboard.type("没有这样的对话");
  await expect(switcher.getByText("无匹配对话")).toBeVisible();
  await page.keyboard.press("Enter");
  await expect(switcher).toHaveCount(1);
  await page.keyboard.press("Escape");
  await expect(switcher).toHaveCount(0);

  await page.keyboard.press("Control+Shift+N");
  await expect(page).toHaveURL(/\/c\/t-refactor-fork$/);
  await page.keyboard.press("Control+n");
  await expect(page).toHaveURL(/\/$/);
  await expect(currentRow(page)).toHaveCount(0);
});

test("in the article-writing mode the switcher lists only article conversations", async ({ page }) => {
  await openFrame(page, "/wechat/t-article");
  await page.keyboard.press("Control+u");
  const switcher = page.locator("[data-quick-switcher]");
  await expect(switcher.getByPlaceholder("搜索文章对话…")).toBeVisible();
  await expect(switcher.getByRole("option")).toHaveCount(1);
  await expect(switcher.getByRole("option")).toContainText("公众号写作: 秋季新品");
});

test("forks nest under their parent and fold; a channel conversation shows its channel's icon", async ({ page }) => {
  await openFrame(page);
  const parent = threadRow(page, "t-refactor");
  await expect(parent.getByTitle("1 个子会话")).toBeVisible();
  await expect(threadRow(page, "t-refactor-fork").getByTitle("子会话")).toBeVisible();
  await parent.getByRole("button", { name: "折叠子会话" }).click();
  await expect(threadRow(page, "t-refactor-fork")).toHaveCount(0);
  await expect(parent.getByRole("button", { name: "展开子会话" })).toHaveAttribute("title", "展开 1 个子会话");
  await expect(page.locator('[data-channel="ch-wechat"] [data-channel-icon="wechat"]')).toBeVisible();
});

test("the row menu renames, forks under the parent and deletes without asking", async ({ page, standin }) => {
  await openFrame(page);
  const row = threadRow(page, "t-sql");
  await row.hover();
  await row.getByRole("button", { name: "更多" }).click();
  await page.getByRole("menuitem", { name: "重命名" }).click();
  const field = row.getByRole("textbox", { name: "会话标题" });
  await field.fill("  查询优化（二）  ");
  await field.press("Enter");
  await expect(row).toHaveAccessibleName("查询优化（二）");

  await row.hover();
  await row.getByRole("button", { name: "更多" }).click();
  await page.getByRole("menuitem", { name: "派生子会话" }).click();
  await expect(page).toHaveURL(/\/c\/t-\d{4}$/);
  await expect(currentRow(page)).toHaveAccessibleName("查询优化（二） · 分支");
  await expect(row.getByTitle("1 个子会话")).toBeVisible();

  const docs = threadRow(page, "t-docs");
  await docs.hover();
  await docs.getByRole("button", { name: "更多" }).click();
  await page.getByRole("menuitem", { name: "删除会话" }).click();
  await expect(docs).toHaveCount(0);
  expect(await requestsTo(standin, "DELETE", "/api/threads/t-docs")).toBe(1);
});

test("a row that came in with the entry animation still presses down to 98 percent", async ({ page }) => {
  await openFrame(page);
  const row = threadRow(page, "t-sql");
  await row.hover();
  await row.getByRole("button", { name: "更多" }).click();
  await page.getByRole("menuitem", { name: "派生子会话" }).click();
  const fork = currentRow(page);
  await expect(fork).toHaveClass(/thread-item--enter/);
  await fork.evaluate((element) => Promise.all(element.getAnimations().map((animation) => animation.finished)));

  const box = await fork.boundingBox();
  if (!box) throw new Error("the new row is not drawn");
  await page.mouse.move(box.x + 24, box.y + box.height / 2);
  await page.mouse.down();
  await expect(fork).toHaveCSS("transform", "matrix(0.98, 0, 0, 0.98, 0, 0)");
  await page.mouse.up();
  await expect(fork).toHaveCSS("transform", "none");
});
