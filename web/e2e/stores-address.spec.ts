// The page address and the stores in step: history entries, deep links, unknown keys,
// and the article-writing entry.
import { expect, test } from "./fixtures";
import { currentRow, openFrame, requestsTo, threadRow } from "./frame-helpers";

test("selecting at / replaces the entry, selecting elsewhere pushes one, Back goes to the earlier one", async ({ page }) => {
  await openFrame(page);
  const length = () => page.evaluate(() => history.length);
  const start = await length();

  await threadRow(page, "t-sql").click();
  await expect(page).toHaveURL(/\/c\/t-sql$/);
  expect(await length()).toBe(start);

  await threadRow(page, "t-docs").click();
  await expect(page).toHaveURL(/\/c\/t-docs$/);
  expect(await length()).toBe(start + 1);

  await page.goBack();
  await expect(page).toHaveURL(/\/c\/t-sql$/);
  await expect(currentRow(page)).toHaveAttribute("data-thread-id", "t-sql");
});

test("a /c/ address not in the first page asks its status once; a 404 opens the new conversation", async ({ page, standin }) => {
  await standin.script({ route: "/api/threads/x-1/status", method: "GET", status: 404 });
  await openFrame(page, "/c/x-1");
  await expect(page).toHaveURL(/\/$/);
  await expect(currentRow(page)).toHaveCount(0);
  expect(await requestsTo(standin, "GET", "/api/threads/x-1/status")).toBe(1);
});

test("a /c/ address of a conversation beyond the first page opens it after one status request", async ({ page }) => {
  const asked: string[] = [];
  page.on("request", (request) => {
    const path = new URL(request.url()).pathname;
    if (path.startsWith("/api/threads/t-old-6/")) asked.push(path.slice("/api/threads/t-old-6/".length));
  });
  const count = (route: string) => asked.filter((asking) => asking === route).length;
  await openFrame(page, "/c/t-old-6");
  // The chat view asks the status again with every first history page it loads; the address check asks once.
  await expect.poll(() => count("messages") > 0 && count("status") - count("messages")).toBe(1);
  await expect(page).toHaveURL(/\/c\/t-old-6$/);
  await page.getByRole("button", { name: /本月/ }).click();
  await page.getByRole("button", { name: /更早/ }).click();
  await expect(currentRow(page)).toHaveAttribute("data-thread-id", "t-old-6");
});

test("administration addresses: a known page opens, an unknown key falls back to /", async ({ page }) => {
  await page.goto("/manage/llm");
  await expect(page.locator("[data-admin-layer]").getByRole("heading", { name: "LLM Providers" })).toBeVisible();
  await page.goto("/manage/no-such-page");
  await expect(page).toHaveURL(/\/$/);
  await expect(page.locator("[data-admin-layer]")).toHaveCount(0);

  await page.goto("/work");
  await expect(page).toHaveURL(/\/work\/p-korvel$/);
  await page.getByRole("button", { name: "系统管理" }).click();
  await expect(page).toHaveURL(/\/manage\/settings$/);
  await page.getByRole("button", { name: "返回聊天" }).click();
  await expect(page).toHaveURL(/\/work\/p-korvel$/);
  await page.getByRole("tab", { name: "工作" }).click();
  await expect(page).toHaveURL(/\/work\/p-korvel$/);
  await page.locator("[data-sidebar]").getByRole("button", { name: "官网改版" }).click();
  await expect(page).toHaveURL(/\/work\/p-site$/);
});

test("entering article writing without an article conversation creates exactly one", async ({ page, standin }) => {
  await fetch(`${standin.url}/api/threads/t-article`, { method: "DELETE" });
  await openFrame(page);
  await page.getByRole("tab", { name: "写作" }).click();
  await expect(page).toHaveURL(/\/wechat\/t-\d{4}$/);
  await expect(currentRow(page)).toContainText("公众号写作: 新推文");
  await page.getByRole("tab", { name: "聊天" }).click();
  await page.getByRole("tab", { name: "写作" }).click();
  await expect(page).toHaveURL(/\/wechat\/t-\d{4}$/);
  expect(await requestsTo(standin, "POST", "/api/threads")).toBe(1);

  await page.reload();
  await expect(currentRow(page)).toContainText("公众号写作: 新推文");
  expect(await requestsTo(standin, "POST", "/api/threads")).toBe(1);
});

test("an id with characters that need encoding survives the address round trip", async ({ page, standin }) => {
  const created = await (
    await fetch(`${standin.url}/api/threads`, {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ title: "编码测试" }),
    })
  ).json();
  await openFrame(page, `/c/${encodeURIComponent(created.id)}`);
  await expect(currentRow(page)).toHaveAttribute("data-thread-id", created.id);
  await standin.script({ route: "/api/threads/%E4%B8%AD%2F%3F/status", method: "GET", status: 404 });
  await page.goto("/c/%E4%B8%AD%2F%3F");
  await expect(page).toHaveURL(/\/$/);
});
