// The conversation list with many conversations: windowed rows, keys through the whole list,
// paging, and one row menu for every row.
import { expect, test } from "./fixtures";
import { scrollToEnd } from "./scrolling";
import { composer } from "./chat-helpers";
import { openFrame, routeManyThreads, routeThreadList, threadRow } from "./frame-helpers";

const list = (page: import("@playwright/test").Page) => page.locator("[data-sidebar] [data-thread-list]");
const rows = (page: import("@playwright/test").Page) => page.locator("[data-sidebar] [data-thread-id]");
const openButton = (page: import("@playwright/test").Page, id: string) => threadRow(page, id).locator("[data-list-focus]");

test("2,000 conversations: only a window of rows is drawn, and scrolling and the keys reach the last", async ({ page }) => {
  await routeManyThreads(page, 2000, 2000);
  await openFrame(page);
  await expect(threadRow(page, "t-0")).toBeVisible();
  expect(await rows(page).count()).toBeLessThan(80);

  await scrollToEnd(list(page), threadRow(page, "t-1999"));
  await expect(threadRow(page, "t-0")).toHaveCount(0);
  expect(await rows(page).count()).toBeLessThan(80);

  await list(page).evaluate((element) => (element.scrollTop = 0));
  await openButton(page, "t-0").focus();
  await page.keyboard.press("ArrowDown");
  await expect(openButton(page, "t-1")).toBeFocused();
  await page.keyboard.press("End");
  await expect(openButton(page, "t-1999")).toBeFocused();
  await expect(threadRow(page, "t-1999")).toBeInViewport();
  await page.keyboard.press("ArrowUp");
  await expect(openButton(page, "t-1998")).toBeFocused();
  await page.keyboard.press("Home");
  await expect(page.locator("[data-sidebar] [data-date-group] button[aria-expanded]").first()).toBeFocused();

  // The focused row stays drawn while the list scrolls away from it, so the focus is not lost.
  await openButton(page, "t-3").focus();
  await scrollToEnd(list(page), threadRow(page, "t-1999"));
  await expect(openButton(page, "t-3")).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(page).toHaveURL(/\/c\/t-3$/);
});

test("Tab walks on past the rows drawn at first: the next row is drawn and scrolled into view", async ({ page }) => {
  await routeManyThreads(page, 300, 300);
  await openFrame(page);
  const last = await rows(page).last().getAttribute("data-thread-id");
  const next = `t-${Number(last!.slice(2)) + 1}`;
  await expect(threadRow(page, next)).toHaveCount(0);
  await openButton(page, last!).focus();
  // The row's own two buttons, then the next row.
  for (let stop = 0; stop < 3; stop++) await page.keyboard.press("Tab");
  await expect(openButton(page, next)).toBeFocused();
  await expect(threadRow(page, next)).toBeInViewport();
});

test("scrolling to the end loads the next pages until the server has no more", async ({ page }) => {
  const cursors = await routeManyThreads(page, 75);
  await openFrame(page);
  await expect(threadRow(page, "t-0")).toBeVisible();
  await expect(async () => {
    await list(page).evaluate((element) => (element.scrollTop = element.scrollHeight));
    await expect(threadRow(page, "t-74")).toBeVisible({ timeout: 1000 });
  }).toPass({ timeout: 30_000 });
  expect(cursors).toEqual(["15", "30", "45", "60"]);
  expect(await rows(page).count()).toBeLessThan(75);
  // The list does not ask again at its end once the last page has come.
  await list(page).evaluate((element) => (element.scrollTop = 0));
  await list(page).evaluate((element) => (element.scrollTop = element.scrollHeight));
  await expect(threadRow(page, "t-74")).toBeVisible();
  expect(cursors).toHaveLength(4);
});

test("conversations added on the server while the list is open: scrolling to the end still pages to the last", async ({ page }) => {
  const server = await routeThreadList(page, 100, 30);
  await openFrame(page);
  await expect(threadRow(page, "t-0")).toBeVisible();
  // As many new conversations as a page holds: the next page by position brings only rows already shown.
  server.addNewer(30);
  await expect(async () => {
    await list(page).evaluate((element) => (element.scrollTop = element.scrollHeight));
    await expect(threadRow(page, "t-99")).toBeVisible({ timeout: 1000 });
  }).toPass({ timeout: 30_000 });
  expect(server.cursors.slice(0, 2)).toEqual(["30", "60"]);
});

test("the quick switcher draws only the matches near its view, and the arrows reach the last match", async ({ page }) => {
  await routeManyThreads(page, 2000, 2000);
  await openFrame(page);
  await expect(threadRow(page, "t-0")).toBeVisible();
  await page.keyboard.press("Control+u");
  const switcher = page.locator("[data-quick-switcher]");
  const options = switcher.getByRole("option");
  // "对话 19", "对话 190" … "对话 199", "对话 1900" … "对话 1999": 111 matches.
  await page.keyboard.type("对话 19");
  await expect(options.first()).toHaveAttribute("data-thread-id", "t-19");
  await expect(options.first()).toHaveAttribute("aria-setsize", "111");
  expect(await options.count()).toBeLessThan(40);

  for (let step = 0; step < 110; step++) await page.keyboard.press("ArrowDown");
  const last = switcher.locator('[data-thread-id="t-1999"]');
  await expect(last).toHaveAttribute("aria-selected", "true");
  await expect(last).toBeInViewport();
  await expect(switcher.getByRole("listbox")).toHaveAttribute("aria-activedescendant", (await last.getAttribute("id"))!);
  expect(await options.count()).toBeLessThan(40);
  await page.keyboard.press("Enter");
  await expect(switcher).toHaveCount(0);
  await expect(page).toHaveURL(/\/c\/t-1999$/);
});

test("key presses add no listeners per row, and one menu serves every row at its own button", async ({ page }) => {
  await page.addInitScript(() => {
    const added = { count: 0 };
    (window as unknown as { __pointerListeners: typeof added }).__pointerListeners = added;
    const original = Document.prototype.addEventListener;
    Document.prototype.addEventListener = function (type: string, ...rest: [EventListenerOrEventListenerObject, unknown?]) {
      if (type === "pointerdown" || type === "pointermove") added.count++;
      return original.call(this, type, ...(rest as [EventListenerOrEventListenerObject]));
    };
  });
  await routeManyThreads(page, 500, 500);
  await openFrame(page);
  await expect(threadRow(page, "t-20")).toBeVisible();
  const listeners = () => page.evaluate(() => (window as unknown as { __pointerListeners: { count: number } }).__pointerListeners.count);
  const before = await listeners();
  await composer(page).click();
  await page.keyboard.type("abc");
  // A menu root per row would add two for every drawn row at each key.
  expect((await listeners()) - before).toBeLessThan(await rows(page).count());

  for (const id of ["t-2", "t-9"]) {
    const row = threadRow(page, id);
    await row.hover();
    await row.getByRole("button", { name: "更多" }).click();
    const menu = page.getByRole("menu");
    await expect(menu).toHaveCount(1);
    await expect(row.getByRole("button", { name: "更多" })).toHaveAttribute("aria-expanded", "true");
    const [rowBox, menuBox] = [await row.boundingBox(), await menu.boundingBox()];
    expect(Math.abs(menuBox!.y - (rowBox!.y + rowBox!.height))).toBeLessThan(24);
    await page.keyboard.press("Escape");
    await expect(menu).toHaveCount(0);
  }

  // Copying takes the id of the row the menu was opened for.
  await page.context().grantPermissions(["clipboard-read", "clipboard-write"]);
  const row = threadRow(page, "t-9");
  await row.hover();
  await row.getByRole("button", { name: "更多" }).click();
  await page.getByRole("menuitem", { name: "复制会话 ID" }).click();
  await expect.poll(() => page.evaluate(() => navigator.clipboard.readText())).toBe("t-9");
});
