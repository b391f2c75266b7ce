// The sidebar by keyboard and for assistive technology: the quick switcher keeps the focus,
// a row's buttons show while they hold it, and the administration view takes it.
import AxeBuilder from "@axe-core/playwright";
import type { Locator, Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { openFrame, threadRow } from "./frame-helpers";

const switcher = (page: Page) => page.locator("[data-quick-switcher]");
const focusedInside = (page: Page, selector: string) =>
  page.evaluate((selector) => document.activeElement?.closest(selector) !== null, selector);

/** Whether the element is drawn: not clipped away, not transparent. */
const drawn = (locator: Locator) =>
  locator.evaluate((element) => {
    const style = getComputedStyle(element);
    return style.clipPath === "none" && style.opacity !== "0" && style.visibility === "visible";
  });

test("the quick switcher keeps the focus: Tab stays inside, Escape closes, Enter never reaches the page behind", async ({ page }) => {
  await openFrame(page);
  await expect(page.getByRole("region", { name: "快捷开始" })).toBeVisible();
  await page.keyboard.press("Control+u");
  await expect(switcher(page).getByPlaceholder("搜索聊天对话…")).toBeFocused();
  await expect(page.locator("#root")).toHaveAttribute("aria-hidden", "true");

  await page.keyboard.type("t");
  for (let press = 0; press < 8; press++) {
    await page.keyboard.press(press % 3 === 2 ? "Shift+Tab" : "Tab");
    expect(await focusedInside(page, "[data-quick-switcher]")).toBe(true);
  }
  await page.keyboard.press("Escape");
  await expect(switcher(page)).toHaveCount(0);

  // The scrollable list takes the focus; Enter there opens the highlighted conversation.
  await page.keyboard.press("Control+u");
  const listbox = switcher(page).getByRole("listbox");
  await expect(switcher(page).getByRole("option")).toHaveCount(12);
  await listbox.focus();
  await page.keyboard.press("ArrowDown");
  const highlighted = await switcher(page).locator('[aria-selected="true"]').getAttribute("data-thread-id");
  await expect(listbox).toHaveAttribute("aria-activedescendant", /.+/);
  await page.keyboard.press("Enter");
  await expect(switcher(page)).toHaveCount(0);
  await expect(page).toHaveURL(new RegExp(`/c/${highlighted}$`));

  await page.keyboard.press("Control+u");
  const axe = await new AxeBuilder({ page }).include("[data-quick-switcher]").withRules(["scrollable-region-focusable", "aria-allowed-attr", "aria-required-children"]).analyze();
  expect(axe.violations).toEqual([]);
});

test("a row's buttons are drawn while the row holds the focus; the menu gives the focus back to its button", async ({ page }) => {
  await openFrame(page);
  const row = threadRow(page, "t-sql");
  const more = row.getByRole("button", { name: "更多" });
  const pin = row.getByRole("button", { name: "置顶" });
  await page.mouse.move(900, 500);
  expect(await drawn(more)).toBe(false);

  await row.locator("[data-list-focus]").focus();
  expect(await drawn(pin)).toBe(true);
  await page.keyboard.press("Tab");
  await expect(pin).toBeFocused();
  await page.keyboard.press("Tab");
  await expect(more).toBeFocused();
  expect(await drawn(more)).toBe(true);

  await page.keyboard.press("Enter");
  await expect(page.getByRole("menuitem", { name: "重命名" })).toBeFocused();
  await page.keyboard.press("Escape");
  await expect(page.getByRole("menu")).toHaveCount(0);
  await expect(more).toBeFocused();
  expect(await drawn(more)).toBe(true);

  // Renaming from the menu leaves the focus in the title field.
  await page.keyboard.press("Enter");
  await page.keyboard.press("Enter");
  await expect(row.getByRole("textbox", { name: "会话标题" })).toBeFocused();
  await page.keyboard.press("Escape");

  // A channel row's delete button likewise.
  const channel = page.locator("[data-sidebar] [data-channel] [data-thread-id]").first();
  const remove = channel.getByRole("button", { name: "删除" });
  expect(await drawn(remove)).toBe(false);
  await channel.locator("[data-list-focus]").focus();
  await page.keyboard.press("Tab");
  await expect(remove).toBeFocused();
  expect(await drawn(remove)).toBe(true);

  const axe = await new AxeBuilder({ page }).include("[data-sidebar]").withRules(["nested-interactive"]).analyze();
  expect(axe.violations).toEqual([]);
});

test("Enter on 系统管理 moves the focus into the administration view; leaving it brings the focus back", async ({ page }) => {
  await openFrame(page);
  const entry = page.getByRole("button", { name: "系统管理" });
  await entry.focus();
  await page.keyboard.press("Enter");
  await expect(page.locator("[data-admin-layer]")).toBeVisible();
  await expect.poll(() => focusedInside(page, "[data-admin-layer]")).toBe(true);
  await page.getByRole("button", { name: "返回聊天" }).click();
  await expect(page.locator("[data-admin-layer]")).toHaveCount(0);
  await expect(entry).toBeFocused();
});

test("the sidebar's resize handle belongs to the sidebar's landmark", async ({ page }) => {
  await openFrame(page);
  const handle = page.getByRole("separator", { name: "调整侧栏宽度" });
  await expect(handle).toBeAttached();
  const axe = await new AxeBuilder({ page }).withRules(["region"]).analyze();
  const outside = axe.violations.flatMap((violation) => violation.nodes.map((node) => node.html));
  expect(outside.filter((html) => html.includes("调整侧栏宽度"))).toEqual([]);
  expect(await handle.evaluate((element) => element.closest("aside") !== null)).toBe(true);
});
