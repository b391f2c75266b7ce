// Column widths, the sidebar resizer with its stored state, and the hover peek.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { openChat, seedConversation } from "./chat-helpers";
import { openFrame } from "./frame-helpers";

const width = (page: Page, column: string) =>
  page.locator(`[data-column="${column}"]`).evaluate((element) => element.getBoundingClientRect().width);

test("column widths at 1280 and 900 px, in the chat and the article-writing view", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openFrame(page);
  expect([await width(page, "spacer"), await width(page, "main"), await width(page, "right")]).toEqual([240, 1036, 0]);

  await page.getByRole("tab", { name: "写作" }).click();
  await expect.poll(() => width(page, "right")).toBe(556);
  expect(await width(page, "main")).toBe(480);

  await page.setViewportSize({ width: 900, height: 700 });
  await expect.poll(() => width(page, "right")).toBe(176);
  await page.getByRole("tab", { name: "聊天" }).click();
  await expect.poll(() => width(page, "main")).toBe(656);
  expect(await width(page, "right")).toBe(0);
});

async function dragSidebarTo(page: Page, x: number): Promise<void> {
  const handle = page.getByRole("separator", { name: "调整侧栏宽度" });
  const box = (await handle.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + 200);
  await page.mouse.down();
  await page.mouse.move(x, box.y + 200, { steps: 4 });
  await page.mouse.up();
}

test("dragging the sidebar: 150 px keeps 200 px, 130 px hides it and stores the state", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 800 });
  await openFrame(page);
  await dragSidebarTo(page, 150);
  await expect.poll(() => width(page, "spacer")).toBe(200);
  await dragSidebarTo(page, 130);
  await expect.poll(() => width(page, "spacer")).toBe(0);
  expect(await page.evaluate(() => localStorage.getItem("sidebar-hidden"))).toBe("1");
  await expect(page.locator("html")).not.toHaveClass(/is-col-resizing/);

  await page.reload();
  await expect(page.locator("[data-peek-zone]")).toBeAttached();
  expect(await width(page, "spacer")).toBe(0);
});

test("the older key alone hides the sidebar; showing it stores 0, which wins on the next load", async ({ page }) => {
  await page.addInitScript(() => {
    if (!sessionStorage.getItem("seeded")) {
      sessionStorage.setItem("seeded", "1");
      localStorage.setItem("sidebar-collapsed", "1");
      localStorage.setItem("workbench-width", "1200");
    }
  });
  await page.goto("/");
  await expect(page.locator("[data-peek-zone]")).toBeAttached();
  await page.mouse.move(5, 300);
  await page.getByRole("button", { name: "固定侧栏" }).click();
  await expect.poll(() => width(page, "spacer")).toBe(240);
  expect(await page.evaluate(() => localStorage.getItem("sidebar-hidden"))).toBe("0");
  await page.reload();
  await expect(page.getByRole("button", { name: "隐藏侧栏" })).toBeVisible();
  expect(await width(page, "spacer")).toBe(240);
});

test("resting 180 ms in the left edge peeks the hidden sidebar; leaving it ends the peek", async ({ page }) => {
  await page.addInitScript(() => localStorage.setItem("sidebar-hidden", "1"));
  await page.clock.install({ time: new Date("2026-03-21T10:00:00+08:00") });
  await page.goto("/");
  const sidebar = page.locator("[data-sidebar]");
  await expect(page.locator("[data-peek-zone]")).toBeAttached();
  await page.clock.pauseAt(new Date("2026-03-21T10:01:00+08:00"));

  await page.mouse.move(5, 300);
  await page.clock.runFor(170);
  await expect(sidebar).not.toHaveAttribute("data-peeking");
  await page.mouse.move(400, 300);
  await page.clock.runFor(100);
  await expect(sidebar).not.toHaveAttribute("data-peeking");

  await page.mouse.move(5, 300);
  await page.clock.runFor(180);
  await expect(sidebar).toHaveAttribute("data-peeking", "true");
  await expect(page.getByRole("button", { name: "固定侧栏" })).toBeVisible();
  // The pointer enters the sidebar once it has slid in; mid-slide it would pass beside it.
  await expect.poll(async () => (await sidebar.boundingBox())?.x).toBe(0);
  await page.mouse.move(120, 300);
  await page.mouse.move(900, 300);
  await expect(sidebar).not.toHaveAttribute("data-peeking");
});

test("Windows layout: the chat header keeps room for the window buttons and the rail's buttons lie clear of them", async ({ page, standin }) => {
  const thread = await seedConversation(standin, "窗口按钮", 0);
  await page.setViewportSize({ width: 1280, height: 800 });
  await page.addInitScript(() => localStorage.setItem("force-win", "1"));
  await openChat(page, `/c/${thread}`);
  const header = page.locator("[data-chat-area] > header");
  const controls = page.locator("[data-window-controls]");
  await expect(header).toHaveCSS("padding-right", "116px");

  await page.getByRole("button", { name: "打开文件目录树 (⌘/Ctrl+B)" }).click();
  await expect(page.locator("[data-workbench]")).toBeVisible();
  const reserve = (await header.boundingBox())!;
  const buttons = (await controls.boundingBox())!;
  expect(buttons.x).toBeGreaterThanOrEqual(reserve.x + reserve.width - 116);
  expect(buttons.x + buttons.width).toBeLessThanOrEqual(reserve.x + reserve.width);
  expect(buttons.y + buttons.height).toBeLessThanOrEqual(reserve.y + reserve.height);
});

test("the Workbench closed and opened again before its content has left stays shown", async ({ page }) => {
  await page.clock.install({ time: new Date("2027-01-01T00:00:00Z") });
  await openChat(page, "/c/t-welcome");
  const tree = page.getByRole("button", { name: "打开文件目录树 (⌘/Ctrl+B)" });
  await tree.click();
  await expect(page.locator("[data-workbench]")).toBeVisible();
  // With the clock held, the closed content's fade-out runs but its leaving waits: the reopening comes first.
  await page.clock.pauseAt(new Date("2027-01-01T01:00:00Z"));
  await page.getByRole("button", { name: "关闭工作台" }).click();
  await tree.click();
  await page.clock.resume();
  await expect(page.locator("[data-workbench]")).toBeVisible();
  await expect
    .poll(() => page.locator('[data-column="right"] > div').evaluate((content) => getComputedStyle(content).opacity), { timeout: 3_000 })
    .toBe("1");
});
