// The administration panel: its navigation, addresses, fresh pages and the way back.
import { expect, test } from "./fixtures";

const nav = (page: import("@playwright/test").Page) => page.getByRole("navigation", { name: "系统管理" });

test("the two groups list the thirteen pages in order; a click changes page and address", async ({ page }) => {
  await page.goto("/manage/settings");
  const buttons = nav(page).getByRole("button");
  await expect(buttons).toHaveText([
    "系统参数", "环境信息", "内置工具", "定时任务", "检查更新",
    "SOP", "MCP", "Skills", "Runtime", "BrowserBeta", "Channels", "Webhooks", "LLM Providers",
    "返回聊天",
  ]);
  await expect(nav(page).getByText("Beta")).toHaveAttribute("title", "实验性功能，可能不稳定");
  await expect(nav(page).locator("[data-update-dot]")).toHaveCount(0);
  await expect(nav(page).getByRole("button", { name: "系统参数" })).toHaveAttribute("aria-current", "page");

  await nav(page).getByRole("button", { name: "环境信息" }).click();
  await expect(page).toHaveURL(/\/manage\/env$/);
  await expect(page.getByRole("heading", { name: "Environment" })).toBeVisible();
  await expect(page.locator("[data-admin-layer] header.win-reserve[data-korvel-drag-region]")).toHaveCount(1);
});

test("deep links open their page, and a history step goes back to the page before", async ({ page }) => {
  await page.goto("/manage/runtime");
  await expect(page.getByRole("heading", { name: "Runtime 管理" })).toBeVisible();
  await expect(nav(page).getByRole("button", { name: "Runtime" })).toHaveAttribute("aria-current", "page");

  await nav(page).getByRole("button", { name: "LLM Providers" }).click();
  await expect(page.getByRole("heading", { name: "LLM Providers" })).toBeVisible();
  await page.goBack();
  await expect(page).toHaveURL(/\/manage\/runtime$/);
  await expect(page.getByRole("heading", { name: "Runtime 管理" })).toBeVisible();
});

test("a half-filled dialog is gone after a change of page and back", async ({ page }) => {
  await page.goto("/manage/llm");
  await page.getByRole("button", { name: "添加供应商" }).click();
  await page.getByPlaceholder("My Ollama").fill("half typed");
  await page.keyboard.press("Escape");
  await page.getByRole("button", { name: "添加供应商" }).click();
  await expect(page.getByPlaceholder("My Ollama")).toHaveValue("half typed");
  await page.keyboard.press("Escape");

  await nav(page).getByRole("button", { name: "SOP" }).click();
  await nav(page).getByRole("button", { name: "LLM Providers" }).click();
  await page.getByRole("button", { name: "添加供应商" }).click();
  await expect(page.getByPlaceholder("My Ollama")).toHaveValue("");
});

test("the return button names the view it goes back to", async ({ page }) => {
  await page.goto("/work");
  await expect(page).toHaveURL(/\/work\/p-korvel$/);
  await page.getByRole("button", { name: "系统管理" }).click();
  await expect(page).toHaveURL(/\/manage\/settings$/);
  await nav(page).getByRole("button", { name: "返回聊天" }).click();
  // The Work view opens its first project again.
  await expect(page).toHaveURL(/\/work\/p-korvel$/);
  await expect(page.locator("[data-admin-layer]")).toHaveCount(0);
});
