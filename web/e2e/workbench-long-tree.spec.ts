// The workbench's tree with a folder of thousands of files: only the rows in view are drawn,
// the keys move through the whole tree, the markup is a valid tree, and the rows' copy
// buttons are drawn on hover and on keyboard focus.
import AxeBuilder from "@axe-core/playwright";
import type { Page } from "@playwright/test";
import { openNewConversation } from "./chat-helpers";
import { expect, test } from "./fixtures";
import { scrollToEnd } from "./scrolling";

const ROOT = "/workspace/demo";
const BIG = `${ROOT}/big`;
const COUNT = 3_000;
const fileName = (n: number) => `file-${String(n).padStart(4, "0")}.txt`;

const tree = (page: Page) => page.locator("[data-file-tree]");
const row = (page: Page, path: string) => tree(page).locator(`[data-tree-path="${path}"]`);
const items = (page: Page) => tree(page).getByRole("treeitem");

async function openBigTree(page: Page) {
  await page.route("**/api/fs/list?**", (route) => {
    const path = new URL(route.request().url()).searchParams.get("path");
    const entries =
      path === ROOT
        ? [
            { name: "big", path: BIG, is_dir: true },
            { name: "README.md", path: `${ROOT}/README.md`, is_dir: false },
          ]
        : path === BIG
          ? Array.from({ length: COUNT }, (_, n) => ({ name: fileName(n), path: `${BIG}/${fileName(n)}`, is_dir: false }))
          : null;
    return entries ? route.fulfill({ json: { path, parent: null, entries } }) : route.fallback();
  });
  await openNewConversation(page);
  await page.locator("[data-chat-area] > header").click();
  await page.keyboard.press("Control+b");
  await row(page, BIG).click();
  await expect(row(page, `${BIG}/${fileName(0)}`)).toBeVisible();
}

test("a folder of thousands of files: few rows drawn, the last reached by scrolling, by keys and by the search", async ({ page }) => {
  await openBigTree(page);
  expect(await items(page).count()).toBeLessThan(150);
  await expect(row(page, BIG)).toHaveAttribute("aria-setsize", "2");
  await expect(row(page, `${BIG}/${fileName(5)}`)).toHaveAttribute("aria-level", "2");
  await expect(row(page, `${BIG}/${fileName(5)}`)).toHaveAttribute("aria-posinset", "6");

  const scroller = tree(page).getByRole("tree").locator("..");
  await scrollToEnd(scroller, row(page, `${ROOT}/README.md`));
  await expect(row(page, `${BIG}/${fileName(COUNT - 1)}`)).toBeInViewport();
  expect(await items(page).count()).toBeLessThan(150);

  // One row takes Tab; the arrows, Home and End move the focus through the whole tree.
  await scroller.evaluate((box) => (box.scrollTop = 0));
  await row(page, BIG).focus();
  await expect(tree(page).locator('[role="treeitem"][tabindex="0"]')).toHaveCount(1);
  await page.keyboard.press("End");
  await expect(row(page, `${ROOT}/README.md`)).toBeFocused();
  await page.keyboard.press("ArrowUp");
  await expect(row(page, `${BIG}/${fileName(COUNT - 1)}`)).toBeFocused();
  await page.keyboard.press("ArrowLeft");
  await expect(row(page, BIG)).toBeFocused();
  await page.keyboard.press("ArrowLeft");
  await expect(row(page, BIG)).toHaveAttribute("aria-expanded", "false");
  await expect(items(page)).toHaveCount(2);
  await page.keyboard.press("ArrowRight");
  await expect(row(page, BIG)).toHaveAttribute("aria-expanded", "true");
  await page.keyboard.press("ArrowRight");
  await expect(row(page, `${BIG}/${fileName(0)}`)).toBeFocused();
  await page.keyboard.press("Home");
  await expect(row(page, BIG)).toBeFocused();

  // The search finds a file that was never drawn.
  await tree(page).getByRole("button", { name: "搜索文件" }).click();
  await tree(page).getByRole("textbox", { name: "搜索文件" }).fill("file-2718");
  await expect(items(page)).toHaveCount(2);
  await row(page, `${BIG}/${fileName(2718)}`).click();
  await expect(page.getByRole("tablist", { name: "打开的文件" }).getByRole("tab").filter({ hasText: fileName(2718) })).toHaveAttribute("aria-selected", "true");
});

test("the tree's markup is a valid tree, and each row's copy button shows on hover and on keyboard focus", async ({ page }) => {
  await openBigTree(page);
  const results = await new AxeBuilder({ page })
    .include("[data-file-tree]")
    // Contrast is decided by the theme's tokens, checked where they are defined.
    .disableRules(["color-contrast"])
    .analyze();
  expect(results.violations.filter((v) => v.impact === "serious" || v.impact === "critical").map((v) => `${v.id}: ${v.help}`)).toEqual([]);

  const copy = (name: string) => tree(page).getByRole("button", { name: `复制 ${name} 的路径` });
  // At rest (neither hovered nor holding the focus) a row draws no copy button.
  await expect(copy(fileName(1))).toBeHidden();
  await row(page, `${BIG}/${fileName(1)}`).hover();
  await expect(copy(fileName(1))).toBeVisible();
  await page.mouse.move(0, 0);
  await expect(copy(fileName(1))).toBeHidden();

  await row(page, `${BIG}/${fileName(0)}`).focus();
  await expect(copy(fileName(0))).toBeVisible();
  await page.keyboard.press("Tab");
  await expect(copy(fileName(0))).toBeFocused();
  await expect(copy(fileName(2))).toBeHidden();
});
