// The MCP page against the stand-in: cards, the switch while polls go on, import, edit, reconnect.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { holdRoute } from "./held-routes";

const card = (page: Page, id: string) => page.locator(`[data-mcp="${id}"]`);
const editor = (page: Page) => page.locator("[data-mcp-editor]");

test("cards show state, protocol and problems; a click opens the capabilities", async ({ page }) => {
  await page.goto("/manage/mcp");
  await expect(page.locator("[data-mcp-count]")).toHaveText("4 servers · 2 connected");
  await expect(card(page, "m-fs").locator("[data-mcp-state]")).toHaveText("stdio · 2 工具 · 1 资源");
  await expect(card(page, "m-fs")).toContainText("npx -y @modelcontextprotocol/server-filesystem /workspace");
  await expect(card(page, "m-docs")).toContainText("MCP 2026-07-28现代协议");
  await expect(card(page, "m-fs")).not.toContainText("现代协议");
  await expect(card(page, "m-docs")).toContainText("未实现：sampling、elicitation");
  await expect(card(page, "m-legacy").locator("[data-mcp-state]")).toHaveText("SSE · 重连中（第 1 次）…");
  await expect(card(page, "m-off").locator("[data-mcp-state]")).toHaveText("stdio · 连接失败");
  await expect(card(page, "m-off").locator('[data-status-dot="error"]')).toHaveAttribute("title", "spawn uvx ENOENT");

  await card(page, "m-docs").click();
  const dialog = page.locator("[data-mcp-capabilities]");
  await expect(dialog.getByRole("heading", { name: "docs · 1 个工具" })).toBeVisible();
  await expect(dialog).toContainText("2026-07-28 · 1 个提示词 · instructions 120 字符");
  await expect(dialog.locator('[data-mcp-tool="search_docs"]')).toContainText("只读");
  await expect(dialog).toContainText("summarize1 个参数");
});

test("switching off against a slow answer: the local state stands while polls go on", async ({ page }) => {
  await page.goto("/manage/mcp");
  await expect(card(page, "m-fs").getByRole("switch")).toHaveAttribute("aria-checked", "true");
  const switching = await holdRoute(page, "/api/mcp/servers/m-fs/enable", "POST");
  let polls = 0;
  page.on("response", (response) => response.url().endsWith("/api/mcp/servers") && polls++);
  await card(page, "m-fs").getByRole("switch").click();
  await switching.asked;
  await expect(card(page, "m-fs").locator("[data-mcp-state]")).toHaveText("stdio · 断开中…");
  await expect(card(page, "m-fs").locator("[data-pulsing]")).toHaveCount(1);
  await expect.poll(() => polls).toBeGreaterThanOrEqual(2);
  await expect(card(page, "m-fs").locator("[data-mcp-state]")).toHaveText("stdio · 断开中…");
  await expect(card(page, "m-fs").getByRole("switch")).toHaveAttribute("aria-checked", "false");
  switching.release();
  await expect(card(page, "m-fs").locator("[data-mcp-state]")).toHaveText("stdio · 未连接");
  await expect(page.locator("[data-mcp-count]")).toHaveText("4 servers · 1 connected");
});

test("import: text that is not an object is refused with the input kept; two servers arrive at once", async ({ page }) => {
  await page.goto("/manage/mcp");
  await page.getByRole("button", { name: "添加 Server" }).click();
  const text = editor(page).getByRole("textbox");
  await text.fill("[1, 2]");
  await editor(page).getByRole("button", { name: "一次导入全部 Server" }).click();
  await expect(editor(page).getByRole("alert")).toHaveText("需要一个 JSON 对象");
  await text.fill("{ mcpServers:");
  await editor(page).getByRole("button", { name: "一次导入全部 Server" }).click();
  await expect(editor(page).getByRole("alert")).toHaveText("JSON 解析失败，请检查格式");
  await expect(text).toHaveValue("{ mcpServers:");
  await text.fill(JSON.stringify({ mcpServers: { git: { command: "uvx", args: ["mcp-server-git"] }, web: { url: "https://web.example.com/mcp" } } }));
  await editor(page).getByRole("button", { name: "一次导入全部 Server" }).click();
  await expect(page.getByRole("status").filter({ hasText: "已导入 2 个 MCP server" })).toBeVisible();
  await expect(page.locator("[data-mcp]")).toHaveCount(6);
});

test("edit: a stdio server switched to Streamable HTTP without an address sends nothing", async ({ page }) => {
  await page.goto("/manage/mcp");
  await card(page, "m-off").getByRole("button", { name: "编辑" }).click();
  await expect(editor(page).getByRole("tab")).toHaveCount(0);
  await expect(editor(page).getByRole("textbox").nth(2)).toHaveValue("mcp-server-sqlite");
  await editor(page).getByRole("radio", { name: "Streamable HTTP" }).click();
  let puts = 0;
  page.on("request", (request) => request.method() === "PUT" && puts++);
  await editor(page).getByRole("button", { name: "保存" }).click();
  await expect(editor(page).getByRole("alert")).toHaveText("远程传输需要 url");
  await editor(page).getByPlaceholder("https://example.com/mcp").fill("https://db.example.com/mcp");
  await editor(page).getByRole("switch", { name: "校验 TLS 证书" }).click();
  await expect(editor(page)).toContainText("TLS 校验已关闭，连接可能被中间人劫持。");
  expect(puts).toBe(0);
  await editor(page).getByRole("button", { name: "保存" }).click();
  await expect(page.getByRole("status").filter({ hasText: "MCP server 已更新" })).toBeVisible();
  await expect(card(page, "m-off")).toContainText("https://db.example.com/mcp");
});

test("reconnect: the button waits, the notice shows and the list reloads", async ({ page }) => {
  await page.goto("/manage/mcp");
  await page.getByRole("button", { name: "重连" }).click();
  await expect(page.getByRole("button", { name: "重连中" })).toBeDisabled();
  await expect(page.getByRole("status").filter({ hasText: "已触发重连" })).toBeVisible();
  await expect(card(page, "m-legacy").locator("[data-mcp-state]")).toHaveText("SSE · 0 工具");
  await expect(page.getByRole("button", { name: "重连" })).toBeEnabled();
});
