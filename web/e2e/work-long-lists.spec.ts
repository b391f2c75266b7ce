// A project with thousands of requirements: the table draws only the rows in view, and every
// row is still reached by scrolling, by the keyboard and by the filters.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { scrollToEnd } from "./scrolling";

const COUNT = 3_000;
const rows = (page: Page) => page.locator("[data-requirement-id]");
const row = (page: Page, n: number) => page.locator(`[data-requirement-id="r-${n}"]`);
const title = (page: Page, n: number) => row(page, n).getByRole("button", { name: `任务 ${n} 号`, exact: true });

async function openLongProject(page: Page) {
  await page.route("**/api/work/projects/p-site/requirements", (route) =>
    route.fulfill({
      json: {
        items: Array.from({ length: COUNT }, (_, n) => ({
          id: `r-${n}`,
          project_id: "p-site",
          title: `任务 ${n} 号`,
          description: `第 ${n} 条说明`,
          kind: "simple",
          status: n % 7 === 0 ? "done" : "todo",
          rating: "normal",
          exec_backend: "korvel",
          created_at: "2026-01-01T00:00:00Z",
        })),
      },
    }),
  );
  await page.goto("/work/p-site");
  await expect(page.locator("[data-filter-count]")).toContainText(`${COUNT} / ${COUNT}`);
  await expect(row(page, 0)).toBeVisible();
}

test("thousands of requirements: few rows drawn, the last one reached by scrolling, by keys and by the search", async ({ page }) => {
  await openLongProject(page);
  expect(await rows(page).count()).toBeLessThan(100);
  await expect(page.getByRole("columnheader", { name: "需求" })).toBeVisible();

  // Scrolled to the end, the last row shows under the header that stays.
  const scroller = page.locator("[data-project-page] table").locator("..");
  await scrollToEnd(scroller, row(page, COUNT - 1));
  await expect(page.getByRole("columnheader", { name: "需求" })).toBeInViewport();
  expect(await rows(page).count()).toBeLessThan(100);

  // From the first row's title, End goes to the last row and the arrows step between rows.
  await scroller.evaluate((box) => (box.scrollTop = 0));
  await title(page, 0).focus();
  await page.keyboard.press("End");
  await expect(title(page, COUNT - 1)).toBeFocused();
  await page.keyboard.press("ArrowUp");
  await expect(title(page, COUNT - 2)).toBeFocused();
  await page.keyboard.press("Home");
  await expect(title(page, 0)).toBeFocused();
  await page.keyboard.press("ArrowDown");
  await expect(title(page, 1)).toBeFocused();

  // The search finds a row that was never drawn, and Enter opens it.
  await page.getByPlaceholder("搜索任务名称或描述…").fill("第 2718 条");
  await expect(page.locator("[data-filter-count]")).toContainText(`1 / ${COUNT}`);
  await expect(rows(page)).toHaveCount(1);
  await title(page, 2718).press("Enter");
  await expect(page).toHaveURL(/\/work\/p-site\/r-2718$/);
});

test("thousands of projects in the sidebar: few rows drawn, the last reached by scrolling and by keys, and opened", async ({ page }) => {
  const PROJECTS = 10_000;
  await page.route("**/api/work/projects", (route) =>
    route.request().method() === "GET"
      ? route.fulfill({
          json: { items: Array.from({ length: PROJECTS }, (_, n) => ({ id: `p-${n}`, name: `项目 ${n}`, description: "", work_dir: `/home/user/p${n}` })) },
        })
      : route.fallback(),
  );
  await page.goto("/work");
  const project = (n: number) => page.locator("[data-sidebar]").getByRole("button", { name: `项目 ${n}`, exact: true });
  await expect(project(0)).toBeVisible();
  const drawn = page.locator("[data-sidebar] .sidebar-project-item");
  expect(await drawn.count()).toBeLessThan(60);

  await scrollToEnd(drawn.first().locator("../.."), project(PROJECTS - 1));
  expect(await drawn.count()).toBeLessThan(60);

  await drawn.first().locator("../..").evaluate((box) => (box.scrollTop = 0));
  await project(0).focus();
  await page.keyboard.press("ArrowDown");
  await expect(project(1)).toBeFocused();
  await page.keyboard.press("End");
  await expect(project(PROJECTS - 1)).toBeFocused();
  await expect(project(PROJECTS - 1)).toBeInViewport();
  await page.keyboard.press("ArrowUp");
  await expect(project(PROJECTS - 2)).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(project(PROJECTS - 2)).toHaveAttribute("aria-current", "true");
  await page.keyboard.press("Home");
  await expect(project(0)).toBeFocused();
});
