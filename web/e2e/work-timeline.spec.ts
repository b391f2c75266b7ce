// The run timeline dialog: paging by 200, the order toggle and copying what is loaded.
import { expect, test } from "./fixtures";
import { scrollToEnd } from "./scrolling";

test("the timeline loads the newest 200 events, pages in the rest, flips its order and copies", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await page.goto("/work/p-korvel/r-cache");
  await page.locator("[data-run-versions]").getByRole("button", { name: /V1/ }).click();
  const dialog = page.getByRole("dialog", { name: "执行时间线" });
  const rows = dialog.locator("[data-seq]");
  const list = dialog.locator("[data-timeline]");
  await expect(dialog.locator("[data-timeline-chips]")).toContainText("230 个事件");
  await expect(dialog.locator("[data-timeline-chips]")).toContainText("2m5s");
  await expect(rows.first()).toHaveAttribute("data-seq", "230");
  // Only the rows in view are drawn; the oldest loaded one shows at the end of the list.
  expect(await rows.count()).toBeLessThan(200);
  await scrollToEnd(list, dialog.locator('[data-seq="31"]'));
  await expect(rows.last()).toHaveAttribute("data-seq", "31");

  await dialog.getByRole("button", { name: "复制已加载" }).click();
  await expect(dialog.getByRole("button", { name: "已复制" })).toBeVisible();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied.split("\n").slice(0, 2)).toEqual(["#230 [done] 执行结束 · success", "#229 [status] 第 229 步"]);
  expect(copied.split("\n")).toHaveLength(200);

  await dialog.getByRole("button", { name: "加载更早事件" }).click();
  await expect(dialog.getByRole("button", { name: "加载更早事件" })).toHaveCount(0);
  await scrollToEnd(list, dialog.locator('[data-seq="1"]'));
  await expect(rows.last()).toHaveAttribute("data-seq", "1");
  await dialog.getByRole("button", { name: "最新在前" }).click();
  await expect(dialog.getByRole("button", { name: "时间顺序" })).toHaveAttribute("title", "切换为最新在前");
  await list.evaluate((box) => (box.scrollTop = 0));
  await expect(rows.first()).toHaveAttribute("data-seq", "1");
});
