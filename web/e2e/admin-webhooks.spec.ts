// The Webhooks page against the stand-in: cards, the editor, Telegram addresses and test sends.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";

const card = (page: Page, id: string) => page.locator(`[data-webhook="${id}"]`);
const editor = (page: Page) => page.locator("[data-webhook-editor]");

test("cards show the host, or the first 32 characters of an address that does not parse", async ({ page }) => {
  await page.goto("/manage/webhooks");
  await expect(card(page, "w-ding").locator("[data-webhook-host]")).toHaveText("oapi.dingtalk.com");
  await expect(card(page, "w-raw").locator("[data-webhook-host]")).toHaveText("not a url but a very long text o…");
  await expect(card(page, "w-tg")).toContainText("添加时间: 未知");
  page.once("dialog", (box) => void box.accept());
  await card(page, "w-raw").getByRole("button", { name: "删除" }).click();
  await expect(page.getByRole("status").filter({ hasText: "已删除" })).toBeVisible();
  await expect(page.locator("[data-webhook]")).toHaveCount(2);
});

test("Telegram: the token is read back from the address; a token typed with blanks is saved trimmed", async ({ page }) => {
  await page.goto("/manage/webhooks");
  await card(page, "w-tg").getByRole("button", { name: "编辑" }).click();
  const token = editor(page).getByPlaceholder("123456789:ABCdefGhIJKlmNoPQRstuVWxyz");
  await expect(token).toHaveValue("123456:ABCdef");
  await expect(editor(page).getByPlaceholder("-1001234567890")).toHaveValue("-1001234567890");
  await token.fill("  999:XYZ  ");
  const saved = page.waitForRequest((request) => request.method() === "PUT");
  await editor(page).getByRole("button", { name: "保存" }).click();
  expect((await saved).postDataJSON()).toMatchObject({ type: "telegram", url: "https://api.telegram.org/bot999:XYZ/sendMessage", secret: "-1001234567890", headers: {}, body_template: "" });
  await expect(page.getByRole("status").filter({ hasText: "已保存" })).toBeVisible();
  await card(page, "w-tg").getByRole("button", { name: "编辑" }).click();
  await expect(token).toHaveValue("999:XYZ");
});

test("a new custom preset: test results, header rows, and the secret kept across a change of type", async ({ page }) => {
  await page.goto("/manage/webhooks");
  await page.getByRole("button", { name: "新建 Webhook" }).click();
  const test = editor(page).getByRole("button", { name: "测试发送" });
  await expect(test).toBeDisabled();
  await editor(page).getByRole("button", { name: "类型" }).click();
  await page.getByRole("menuitem", { name: "钉钉" }).click();
  await editor(page).getByPlaceholder("SEC...").fill("SECkeep");
  await editor(page).getByRole("button", { name: "类型" }).click();
  await page.getByRole("menuitem", { name: "自定义" }).click();

  const address = editor(page).getByPlaceholder("https://", { exact: true });
  await address.fill("not an address");
  await test.click();
  await expect(editor(page).locator("[data-test-result]")).toHaveText("✗ 地址无效");
  await address.fill("https://hooks.example.com/fail");
  await expect(editor(page).locator("[data-test-result]")).toHaveCount(0);
  await test.click();
  await expect(editor(page).locator("[data-test-result]")).toHaveText("✗ 对方返回 400");
  await address.fill("https://hooks.example.com/in");
  const tested = page.waitForRequest("**/api/notify/test");
  await editor(page).getByRole("button", { name: "添加 Header" }).click();
  await editor(page).getByRole("button", { name: "添加 Header" }).click();
  await editor(page).getByRole("button", { name: "添加 Header" }).click();
  await editor(page).getByLabel("Header 名").nth(0).fill("");
  await editor(page).getByLabel("值").nth(0).fill("dropped");
  await editor(page).getByLabel("Header 名").nth(1).fill(" X-Key ");
  await editor(page).getByLabel("值").nth(1).fill("first");
  await editor(page).getByLabel("Header 名").nth(2).fill("X-Key");
  await editor(page).getByLabel("值").nth(2).fill("second");
  await test.click();
  expect((await tested).postDataJSON()).toEqual({
    webhook_url: "https://hooks.example.com/in",
    webhook_type: "custom",
    webhook_secret: "SECkeep",
    webhook_headers: { "X-Key": "second" },
    webhook_body_template: "",
  });
  await expect(editor(page).locator("[data-test-result]")).toHaveText("✓ 发送成功");

  await expect(editor(page).getByRole("button", { name: "保存" })).toBeDisabled();
  await editor(page).getByPlaceholder("如：钉钉监控群").fill("自定义接口");
  await editor(page).getByRole("button", { name: "保存" }).click();
  await expect(page.locator("[data-webhook]")).toHaveCount(4);
});
