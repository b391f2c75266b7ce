// Administration lists with thousands of entries: only the cards in view are drawn, and the
// last one is still reached by scrolling and by the keyboard.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { scrollToEnd } from "./scrolling";

const COUNT = 2_000;

const LISTS = [
  {
    page: "webhooks",
    route: "**/api/webhooks",
    card: "data-webhook",
    record: (n: number) => ({ id: `w-${n}`, name: `预设 ${n}`, type: "custom", url: `https://example.invalid/${n}`, created_at: "2026-01-01T00:00:00Z" }),
  },
  {
    page: "schedule",
    route: "**/api/schedules",
    card: "data-task",
    record: (n: number) => ({
      id: `t-${n}`,
      name: `任务 ${n}`,
      type: "agent_task",
      enabled: n % 2 === 0,
      trigger_type: "interval",
      trigger_config: { minutes: 30 },
      action_config: {},
      notify_config: {},
    }),
  },
  {
    page: "mcp",
    route: "**/api/mcp/servers",
    card: "data-mcp",
    record: (n: number) => ({ id: `m-${n}`, name: `server-${n}`, transport: "stdio", command: "tool", enabled: true, status: "connected" }),
  },
] as const;

const cards = (page: Page, attribute: string) => page.locator(`[${attribute}]`);

for (const list of LISTS) {
  test(`${list.page}: thousands of cards, few drawn, the last reached by scrolling and by End`, async ({ page }) => {
    const items = Array.from({ length: COUNT }, (_, n) => list.record(n));
    await page.route(list.route, (route) => (route.request().method() === "GET" ? route.fulfill({ json: { items } }) : route.fallback()));
    await page.goto(`/manage/${list.page}`);
    const first = page.locator(`[${list.card}="${items[0].id}"]`);
    const last = page.locator(`[${list.card}="${items[COUNT - 1].id}"]`);
    await expect(first).toBeVisible();
    expect(await cards(page, list.card).count()).toBeLessThan(120);

    const scroller = page.locator("[data-admin-page]");
    await scrollToEnd(scroller, last);
    // A card drawn by scrolling shows at once, not after the entrance delay of its place.
    await expect(last).toHaveCSS("opacity", "1");
    expect(await cards(page, list.card).count()).toBeLessThan(120);

    await scroller.evaluate((box) => (box.scrollTop = 0));
    await first.getByRole("button").first().focus();
    await page.keyboard.press("End");
    await expect(last.getByRole("button").first()).toBeFocused();
    await expect(last).toBeInViewport();
    await page.keyboard.press("Home");
    await expect(first.getByRole("button").first()).toBeFocused();
  });
}
