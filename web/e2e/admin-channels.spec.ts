// The Channels page against the stand-in: cards, the forms and the WeChat QR sign-in.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";

const card = (page: Page, id: string) => page.locator(`[data-channel-card="${id}"]`);
const dialog = (page: Page) => page.getByRole("dialog");

test("cards: labels, the masked secret with its eye, an unknown type, filter and search", async ({ page }) => {
  await page.goto("/manage/channels");
  await expect(page.locator("[data-channel-count]")).toHaveText("4 channels · 3 enabled");
  await expect(card(page, "ch-wecom-01")).toContainText("企业微信 · ID: ch-wecom · 已启用");
  await expect(card(page, "ch-wecom-01").locator("[data-config-preview]")).toContainText("secret");
  await expect(card(page, "ch-wecom-01").locator("[data-config-value]")).toHaveText("•".repeat(24));
  await card(page, "ch-wecom-01").getByRole("button", { name: "显示" }).click();
  await expect(card(page, "ch-wecom-01").locator("[data-config-value]")).toHaveText("wecom-secret-value");
  await expect(card(page, "ch-ding-001").locator("[data-config-value]")).toHaveText("•".repeat(24));
  await expect(card(page, "ch-wechat")).toContainText("微信 · ID: bot-7788");
  await expect(card(page, "ch-slack")).toContainText("slack · ID: ch-slack · 已停用");
  await expect(card(page, "ch-slack").locator("[data-channel-icon]")).toBeVisible();
  await expect(card(page, "ch-slack").locator("[data-config-preview]")).toHaveCount(0);

  await page.getByRole("radio", { name: "企业微信" }).click();
  await expect(page.locator("[data-channel-card]")).toHaveCount(1);
  await expect(page.getByRole("button", { name: "添加企业微信账号" })).toBeVisible();
  await page.getByRole("radio", { name: "全部" }).click();
  await page.getByPlaceholder("Search channels…").fill("钉");
  await expect(page.locator("[data-channel-card]")).toHaveText([/研发群机器人/]);
  await page.getByPlaceholder("Search channels…").fill("nothing");
  await expect(page.getByText("无匹配渠道账号")).toBeVisible();
});

test("forms: a Feishu account saved without a name is stored under the type's name; a failure keeps the input", async ({ page, standin }) => {
  await page.goto("/manage/channels");
  await page.getByRole("button", { name: "添加账号" }).click();
  await expect(dialog(page).getByRole("heading", { name: "选择添加渠道" })).toBeVisible();
  await dialog(page).getByRole("button", { name: "飞书" }).click();
  await expect(dialog(page).getByRole("heading", { name: "添加飞书渠道" })).toBeVisible();
  await dialog(page).getByPlaceholder("飞书应用 App ID（cli_ 开头）").fill("cli_1");
  await dialog(page).getByPlaceholder("应用 App Secret").fill("s3cret");
  await expect(dialog(page).getByPlaceholder("应用 App Secret")).toHaveAttribute("type", "password");
  await standin.script({ route: "/api/channels", method: "POST", status: 500, times: 1 });
  await dialog(page).getByRole("button", { name: "保存" }).click();
  await expect(dialog(page).getByRole("alert")).toHaveText("500 Internal Server Error");
  await expect(dialog(page).getByPlaceholder("飞书应用 App ID（cli_ 开头）")).toHaveValue("cli_1");
  const sent = page.waitForRequest((request) => request.method() === "POST" && request.url().endsWith("/api/channels"));
  await dialog(page).getByRole("button", { name: "保存" }).click();
  expect((await sent).postDataJSON()).toEqual({ name: "飞书账号", type: "feishu", config: { app_id: "cli_1", app_secret: "s3cret" }, enabled: true });
  await expect(page.getByRole("status").filter({ hasText: "飞书账号已添加" })).toBeVisible();
  await expect(page.locator("[data-channel-card]")).toHaveCount(5);
});

test("WeChat sign-in: qr, expired, a retry through scaned and confirmed, the account added 800 ms later", async ({ page, standin }) => {
  await standin.stream("wechat-login", "hold");
  await page.goto("/manage/channels");
  await page.getByRole("radio", { name: "微信", exact: true }).click();
  await page.getByRole("button", { name: "添加微信账号" }).click();
  const line = dialog(page).locator("[data-sign-in-state]");
  await expect(line).toHaveText("正在获取二维码…");
  await expect(dialog(page)).toContainText("安全连接中，正在生成二维码...");
  await standin.stream("wechat-login", "step");
  await expect(line).toHaveText("等待扫码…");
  await expect(dialog(page).getByAltText("登录二维码")).toHaveAttribute("data-qr-text", "https://login.example.com/qr?code=standin-1");
  await expect(dialog(page).getByAltText("登录二维码")).toHaveAttribute("src", /^data:image\//);
  await expect(dialog(page)).toContainText("二维码 5 分钟内有效");
  await standin.stream("wechat-login", "step");
  await expect(line).toHaveText("二维码已过期，点击重新获取点击重试");

  await line.click();
  await expect(line).toHaveText("正在获取二维码…");
  await standin.stream("wechat-login", "step");
  await expect(dialog(page).getByAltText("登录二维码")).toHaveAttribute("data-qr-text", "https://login.example.com/qr?code=standin-2");
  await standin.stream("wechat-login", "step");
  await expect(line).toHaveText("已扫码，请在手机上确认");
  await expect(dialog(page)).toContainText("请在手机微信上点击确认登录");
  await page.clock.install({ time: new Date("2027-01-01T00:00:00Z") });
  await page.clock.pauseAt(new Date("2027-01-01T00:00:01Z"));
  const created = page.waitForResponse((response) => response.request().method() === "POST" && response.url().endsWith("/api/channels"));
  await standin.stream("wechat-login", "step");
  await expect(line).toHaveText("登录成功！");
  await created;
  await page.clock.runFor(799);
  await expect(dialog(page)).toBeVisible();
  await page.clock.runFor(1);
  await expect(dialog(page)).toHaveCount(0);
  await expect(page.getByRole("status").filter({ hasText: "微信账号已添加" })).toBeVisible();
  await expect(page.locator("[data-channel-card]")).toHaveCount(2);
});

test("WeChat sign-in: a broken source reads 连接中断，请重试 and its retry opens a new sign-in", async ({ page, standin }) => {
  await standin.script({ route: "/api/channels/wechat/login-stream", status: 500, times: 1 });
  await page.goto("/manage/channels");
  await page.getByRole("button", { name: "添加账号" }).click();
  await dialog(page).getByRole("button", { name: "微信", exact: true }).click();
  const line = dialog(page).locator("[data-sign-in-state]");
  await expect(line).toHaveText("连接中断，请重试点击重试");
  await line.click();
  await expect(line).toHaveText("二维码已过期，点击重新获取点击重试");
  await expect(dialog(page).getByAltText("登录二维码")).toHaveAttribute("data-qr-text", /standin-1$/);
});
