// The providers page against the stand-in.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { requestsTo } from "./frame-helpers";
import { holdRoute } from "./held-routes";

const card = (page: Page, id: string) => page.locator(`[data-provider="${id}"]`);
const dialog = (page: Page) => page.locator("[data-provider-dialog]");
const rows = (page: Page) => dialog(page).locator("[data-model]");

test("figures, sections, cards and the ready rule; copilot is counted without a card", async ({ page, standin }) => {
  await page.goto("/manage/llm");
  await expect(page.locator('[data-figure="Providers"]')).toContainText("9");
  await expect(page.locator('[data-figure="Connected"]')).toContainText("4");
  await expect(page.locator('[data-figure="Active model"]')).toContainText("deepseek-chat");
  await expect(card(page, "copilot")).toHaveCount(0);
  await expect(card(page, "deepseek")).toContainText("默认");
  await expect(card(page, "local-ollama")).toContainText("custom");
  await expect(page.getByRole("switch", { name: "Toggle 通义千问" })).toBeDisabled();
  await expect(page.getByRole("switch", { name: "Toggle Claude" })).toBeDisabled();

  await page.getByRole("switch", { name: "Toggle My Ollama" }).click();
  await expect(page.getByRole("switch", { name: "Toggle My Ollama" })).toHaveAttribute("aria-checked", "true");
  await expect(page.locator('[data-figure="Connected"]')).toContainText("5");
  await expect(dialog(page)).toHaveCount(0);
  expect(await requestsTo(standin, "GET", "/api/oauth/copilot/status")).toBe(0);
});

test("a default chosen in the dialog makes its provider the active one", async ({ page }) => {
  await page.goto("/manage/llm");
  await card(page, "openrouter").click();
  await dialog(page).getByPlaceholder("按名字搜索模型…").fill("vendor-042");
  // The search narrows the list on a later render: the row itself is named, not the only button left.
  await dialog(page).locator('[data-model="vendor-042/chat-model"]').getByRole("button", { name: "设为默认" }).click();
  await expect(dialog(page).locator('[data-model="vendor-042/chat-model"]')).toContainText("当前默认");
  await page.keyboard.press("Escape");
  await expect(card(page, "openrouter")).toContainText("默认");
  await expect(page.locator('[data-figure="Active model"]')).toContainText("vendor-042/chat-model");
});

test("200 models: 80 rows, more by 80, the current model first; a search returns to 80", async ({ page }) => {
  await page.goto("/manage/llm");
  await card(page, "openrouter").click();
  await expect(rows(page)).toHaveCount(80);
  await expect(rows(page).first()).toHaveAttribute("data-model", "anthropic/claude-sonnet");
  await expect(rows(page).first()).toContainText("当前默认");
  await dialog(page).getByRole("button", { name: "显示更多（剩余 120）" }).click();
  await dialog(page).getByRole("button", { name: "显示更多（剩余 40）" }).click();
  await expect(rows(page)).toHaveCount(200);
  await expect(dialog(page).getByRole("heading", { name: "模型 200" })).toBeVisible();

  await dialog(page).getByPlaceholder("按名字搜索模型…").fill("VENDOR-");
  await expect(dialog(page).getByRole("heading", { name: "模型 197/200" })).toBeVisible();
  await expect(rows(page)).toHaveCount(80);
  await dialog(page).getByPlaceholder("按名字搜索模型…").fill(":FREE");
  await expect(rows(page)).toHaveCount(2);
  await expect(rows(page).first().getByRole("img", { name: "支持图片或视频输入" })).toHaveCount(0);
  await dialog(page).getByPlaceholder("按名字搜索模型…").fill("nothing");
  await expect(dialog(page).getByText("无匹配模型")).toBeVisible();
});

test("the override dialog: digits only, a price in exponent form refused, an accepted save marks the model", async ({ page, standin }) => {
  await page.goto("/manage/llm");
  await card(page, "deepseek").click();
  const chat = dialog(page).locator('[data-model="deepseek-chat"]');
  await expect(chat).toContainText("66k 上下文 · 8k 输出");
  await chat.getByRole("button", { name: "模型能力与手动覆盖" }).click();
  const override = page.getByRole("dialog", { name: "模型高级配置" });
  await expect(override.getByPlaceholder("留空=自动识别（当前生效 66k）")).toHaveValue("65536");
  await override.getByPlaceholder(/留空=自动识别/).fill("12a34b5");
  await expect(override.getByPlaceholder(/留空=自动识别/)).toHaveValue("12345");
  await page.mouse.click(5, 5);
  await expect(override).toBeVisible();
  await override.getByPlaceholder(/留空=自动识别/).press("Enter");
  await expect(override).toHaveCount(0);
  await expect(chat).toContainText("12k 上下文");
  await expect(chat).toHaveAttribute("title", /上下文 12,345 tokens（手动）/);

  await standin.script({
    route: "/api/providers/deepseek",
    method: "GET",
    status: 200,
    body: { ...(await (await fetch(`${standin.url}/api/providers/deepseek`)).json()), model_configs: { "deepseek-chat": { pricing: { input: 1e-7 } } } },
  });
  await page.keyboard.press("Escape");
  await card(page, "deepseek").click();
  await expect(chat).not.toHaveAttribute("title", /（手动）/);
  await chat.getByRole("button", { name: "模型能力与手动覆盖" }).click();
  const before = await requestsTo(standin, "POST", "/api/providers/deepseek/models/config");
  await override.getByRole("button", { name: "保存" }).click();
  // The page's banner, under the open dialogs.
  await expect(page.locator('main [role="alert"]')).toHaveText("价格必须是非负数字");
  expect(await requestsTo(standin, "POST", "/api/providers/deepseek/models/config")).toBe(before);
});

test("an account sign-in waits for the browser, then shows the account and its usage", async ({ page }) => {
  const signIn = await holdRoute(page, "/api/oauth/claude/login", "POST");
  await page.goto("/manage/llm");
  await card(page, "claude").click();
  await dialog(page).getByRole("button", { name: "连接 Claude" }).click();
  await signIn.asked;
  await expect(dialog(page).getByRole("button", { name: "等待浏览器授权…" })).toBeDisabled();
  signIn.release();
  await expect(dialog(page).locator("[data-account-line]")).toContainText("claude@korvel.example · Plus · 访问令牌有效至");
  await expect(dialog(page).locator('[data-usage-bar="7 天"]')).toContainText("7 天已用 93%");
  await expect(dialog(page).locator('[data-usage-bar="7 天"] [data-fill]')).toHaveAttribute("data-fill", "bg-red-500");
  await dialog(page).getByRole("button", { name: "关闭" }).last().click();

  await card(page, "codex").click();
  await expect(dialog(page).locator('[data-usage-bar="本周"] [data-fill]')).toHaveAttribute("data-fill", "bg-amber-500");
  await expect(dialog(page).locator('[data-usage-bar="5 小时"] [data-fill]')).toHaveAttribute("data-fill", "bg-accent");
});

test("keys: a password field, never shown; cURL fetches the stored key; a new provider keeps what was typed on cancel", async ({ page, standin, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await page.goto("/manage/llm");
  await card(page, "deepseek").click();
  await expect(dialog(page).getByLabel("API Key")).toHaveAttribute("type", "password");
  await expect(dialog(page).getByLabel("API Key")).toHaveAttribute("placeholder", "已配置（输入以更新）");
  await dialog(page).getByRole("button", { name: "复制 cURL" }).click();
  await expect(dialog(page).getByRole("button", { name: "已复制" })).toBeVisible();
  const command = await page.evaluate(() => navigator.clipboard.readText());
  expect(command).toContain("curl 'https://api.deepseek.com/v1/chat/completions'");
  expect(command).toContain("-H 'Authorization: Bearer sk-deepseek-seed'");
  await expect(page.locator("body")).not.toContainText("sk-deepseek-seed");
  expect(page.url()).not.toContain("sk-");
  expect(await requestsTo(standin, "POST", "/api/providers/deepseek/credential")).toBe(1);
  await page.keyboard.press("Escape");

  await page.getByRole("button", { name: "添加供应商" }).click();
  await page.getByPlaceholder("My Ollama").fill("LM Studio");
  await page.getByRole("button", { name: "取消" }).click();
  await page.getByRole("button", { name: "添加供应商" }).click();
  await expect(page.getByPlaceholder("My Ollama")).toHaveValue("LM Studio");
  await page.getByPlaceholder("http://127.0.0.1:11434/v1").fill("http://127.0.0.1:1234/v1");
  await page.getByPlaceholder("e.g. qwen2.5-14b").fill("qwen2.5-14b");
  await page.getByRole("button", { name: "创建" }).click();
  await expect(card(page, "custom-1")).toContainText("1 个模型 · http://127.0.0.1:1234/v1");
});

test("a summary answering 500 or garbage shows the page's error; an added manual model can be removed", async ({ page, standin }) => {
  await standin.script({ route: "/api/providers", method: "GET", status: 500, times: 1 });
  await page.goto("/manage/llm");
  await expect(page.getByRole("alert")).toHaveText("Error: 500 Internal Server Error");

  await standin.reset();
  await page.reload();
  await card(page, "qwen").click();
  await dialog(page).getByPlaceholder("手动添加模型，如 llama-3.3-70b").fill("  qwen-long ");
  await dialog(page).getByPlaceholder("手动添加模型，如 llama-3.3-70b").press("Enter");
  await expect(dialog(page).locator('[data-model="qwen-long"]')).toContainText("custom");
  await dialog(page).getByRole("button", { name: "Remove qwen-long" }).click();
  await expect(dialog(page).locator('[data-model="qwen-long"]')).toHaveCount(0);
  await expect(card(page, "qwen")).toContainText("2 个模型");
});
