// The settings and environment pages against the stand-in.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { requestsTo } from "./frame-helpers";

const row = (page: Page, key: string) => page.locator(`[data-setting="${key}"]`);
const notice = (page: Page) => page.locator("[data-notice]");

test("controls follow the key and type; the groups keep their order", async ({ page }) => {
  await page.goto("/manage/settings");
  await expect(page.locator("section h2")).toHaveText(["外观", "界面", "Agent 参数", "集成配置", "生图服务", "其他"]);
  await expect(row(page, "UI_SCALE").getByRole("button", { name: "界面缩放" })).toHaveText(/100%/);
  await expect(row(page, "MAX_TURNS").getByRole("spinbutton")).toHaveAttribute("placeholder", "50");
  await expect(row(page, "CONTEXT_WINDOW").getByRole("spinbutton")).toHaveAttribute("placeholder", "留空使用默认值");
  for (const key of ["IMAGE_GEN_API_KEY", "LANGFUSE_SECRET_KEY", "GITHUB_TOKEN"]) {
    await expect(row(page, key).locator("input")).toHaveAttribute("type", "password");
  }
  await expect(row(page, "LANGFUSE_HOST").locator("input")).toHaveAttribute("type", "text");
  await expect(row(page, "SHOW_REASONING").getByRole("switch")).toHaveAttribute("aria-checked", "true");
  await expect(page.locator("section").last().locator("[data-setting]")).toHaveCount(2);
});

test("a field saves on blur or Enter only when changed; a newer notice replaces the older and restarts its time", async ({ page, standin }) => {
  await page.clock.install();
  await page.goto("/manage/settings");
  const turns = row(page, "MAX_TURNS").getByRole("spinbutton");
  await turns.focus();
  await turns.blur();
  await turns.fill("80");
  await turns.press("Enter");
  await expect(notice(page)).toHaveText("✓ MAX_TURNS 已保存");
  expect(await requestsTo(standin, "PUT", "/api/settings/MAX_TURNS")).toBe(1);

  await page.clock.runFor(2000);
  await standin.script({ route: "/api/settings/LANGFUSE_HOST", method: "PUT", status: 500 });
  const host = row(page, "LANGFUSE_HOST").locator("input");
  await host.fill("https://lf.example");
  await host.blur();
  await expect(notice(page)).toHaveText("✗ LANGFUSE_HOST: 500 Internal Server Error");
  await expect(host).toHaveValue("https://lf.example");
  await page.clock.runFor(2000);
  await expect(notice(page)).toHaveText("✗ LANGFUSE_HOST: 500 Internal Server Error");
  await page.clock.runFor(600);
  await expect(notice(page)).toHaveCount(0);

  await row(page, "SHOW_REASONING").getByRole("switch").click();
  await expect(notice(page)).toHaveText("✓ SHOW_REASONING 已保存");
  const items = await (await fetch(`${standin.url}/api/settings`)).json();
  expect(items.items.find((item: { key: string }) => item.key === "SHOW_REASONING").value).toBe("false");
});

test("a failed list shows its banner and the appearance card; the theme stays in this window", async ({ page, standin }) => {
  await standin.script({ route: "/api/settings", method: "GET", status: 500, body: "garbage" });
  await page.goto("/manage/settings");
  await expect(page.getByRole("alert")).toHaveText("加载失败：500 Internal Server Error");
  await page.getByRole("radio", { name: "暗色" }).click();
  await expect(page.locator("html")).toHaveAttribute("data-theme", "dark");
  expect(await page.evaluate(() => localStorage.getItem("theme-mode"))).toBe("dark");
});

test("environment: installed and missing parts, badges, install commands; a refresh scans again", async ({ page, standin, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await page.goto("/manage/env");
  await expect(page.locator("#env-item-python")).toContainText("v3.11.2");
  await expect(page.locator("#env-item-node")).toContainText("v20.19.0");
  await expect(page.locator("#env-item-npm")).toContainText("Available");
  await expect(page.locator("#env-item-java")).toContainText("Missing");
  await expect(page.locator("#env-item-java code")).toHaveCount(0);
  await expect(page.locator("#env-item-ruby")).toHaveCount(0);
  await expect(page.getByText("未安装 (2)")).toHaveCount(2);

  await page.locator("#env-item-wget").getByRole("button", { name: "复制" }).click();
  await expect(page.locator("#env-item-wget")).toContainText("已复制");
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe("sudo apt-get install -y wget");

  await standin.script({ route: "/api/env", method: "GET", status: 503 });
  const refresh = page.waitForRequest((request) => new URL(request.url()).search === "?refresh=true");
  await page.getByRole("button", { name: "重新检测" }).click();
  await refresh;
  await expect(page.getByRole("alert")).toHaveText("获取环境信息失败：503 Service Unavailable");
  await expect(page.locator("#env-item-python")).toContainText("v3.11.2");
});
