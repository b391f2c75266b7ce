// The step renderer: file diffs, failures, long outputs and the missing-provider alert.
import type { Page } from "@playwright/test";
import type { StepItem } from "../src/chat/model/displayItems";
import { expect, test } from "./composer-fixtures";

const item = (id: string, name: string, args: Record<string, unknown>, fields: Partial<StepItem> = {}): StepItem => ({
  id,
  kind: "tool",
  leadingText: null,
  name,
  args,
  output: "",
  diff: null,
  state: "done",
  elapsedMs: 2_400,
  ...fields,
});

const lines = Array.from({ length: 30 }, (_, i) => `export const line${i + 1} = ${i + 1};`);
const LONG_PATCH = ["--- /dev/null", "+++ b/src/lines.ts", "@@ -0,0 +1,30 @@", ...lines.map((line) => `+${line}`)].join("\n") + "\n";

async function mountSteps(page: Page, url: string, items: StepItem[]): Promise<void> {
  await page.goto(url);
  await page.evaluate((list) => window.composerHarness.mountSteps({ items: list }), items);
}

test("a 30-line diff collapses, expands and copies", async ({ page, context, composerUrl }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await mountSteps(page, composerUrl, [
    item("w1", "file_write", { path: "/workspace/demo/src/lines.ts", content: lines.join("\n") }, { output: "已写入", diff: LONG_PATCH }),
  ]);
  const line = page.getByRole("button", { name: /已编辑\s*lines\.ts/ });
  await expect(line).toContainText("+30 -0");
  await expect(line).toContainText("2s");
  await line.click();
  const body = page.locator("[data-diff-body]");
  await expect(body).toBeVisible();
  await expect(page.getByText("TypeScript", { exact: true })).toBeVisible();
  expect(await body.evaluate((element) => element.getBoundingClientRect().height)).toBe(120);

  await page.getByRole("button", { name: "展开完整 diff" }).click();
  expect(await body.evaluate((element) => element.getBoundingClientRect().height)).toBeGreaterThan(400);
  await page.getByRole("button", { name: "收起 diff" }).click();
  expect(await body.evaluate((element) => element.getBoundingClientRect().height)).toBe(120);

  await page.getByRole("button", { name: "复制 diff" }).click();
  await expect(page.getByRole("button", { name: "已复制" })).toBeVisible();
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(LONG_PATCH);
  await expect.poll(() => body.locator("span[style*='color']").count()).toBeGreaterThan(0);
});

test("the missing-provider alert opens the LLM settings", async ({ page, composerUrl }) => {
  await mountSteps(page, composerUrl, [item("np", "no_provider", {}, { state: "error", output: "请先在「设置 → LLM 模型」中配置 API Key" })]);
  await expect(page.getByRole("alert")).toContainText("尚未配置 LLM");
  await expect(page.getByRole("alert")).toContainText("请前往设置填入 API Key 后再开始对话");
  await page.getByRole("button", { name: "前往 LLM 设置" }).click();
  expect(await page.evaluate(() => window.composerHarness.appState())).toMatchObject({ view: "admin", adminMenu: "llm" });
});

test("a failed command shows its reason; a long output shows its end", async ({ page, composerUrl }) => {
  const log = Array.from({ length: 500 }, (_, i) => `line ${i + 1}`).join("\n");
  await mountSteps(page, composerUrl, [
    item("e1", "code_run", { code: "npm test", language: "bash" }, { state: "error", output: 'FAIL a.test.ts\n{"error": "测试失败：1 个用例未通过"}' }),
    item("b1", "code_run", { code: "npm run build" }, { output: log }),
  ]);
  await expect(page.getByText("失败原因 测试失败：1 个用例未通过")).toBeVisible();
  await expect(page.getByRole("button", { name: /运行失败\s*npm test/ })).toBeVisible();
  await page.getByRole("button", { name: /已运行\s*npm run build/ }).click();
  await expect(page.getByText("已隐藏前 380 行")).toBeVisible();
  const output = page.getByLabel("输出");
  await expect(output).toContainText("line 500");
  await expect(output).not.toContainText("line 380\n");
});

test("search-like tools show their name and parameters; the header toggles the steps", async ({ page, composerUrl }) => {
  await mountSteps(page, composerUrl, [
    item("s1", "memory_search", { query: "偏好" }, { output: "- 用 pnpm" }),
    item("s2", "web_search", { query: "vite", sources: Array.from({ length: 7 }, (_, i) => ({ url: `https://www.site${i}.test/`, title: `来源 ${i}` })) }),
  ]);
  await expect(page.getByRole("button", { name: /memory_search\s*query "偏好"/ })).toBeVisible();
  await page.getByRole("button", { name: /web_search/ }).click();
  // Taking the focus while the region opens, the button is not scrolled into a view the opening clips.
  const scrolled = await page.getByRole("button", { name: "查看其余 2 个来源" }).evaluate((button) => {
    (button as HTMLElement).focus();
    let region = button.parentElement;
    while (region && getComputedStyle(region).overflowY === "visible") region = region.parentElement;
    return region?.scrollTop;
  });
  expect(scrolled).toBe(0);
  await expect(page.getByRole("list", { name: "来源" }).getByRole("link")).toHaveCount(5);
  await page.getByRole("button", { name: "查看其余 2 个来源" }).click();
  await expect(page.getByRole("list", { name: "来源" }).getByRole("link")).toHaveCount(7);
  await expect(page.getByRole("link", { name: /来源 0\s*site0\.test/ })).toBeVisible();

  await page.getByRole("button", { name: /已处理 4s · 1 Turn/ }).click();
  await expect(page.locator("[data-turn-group]")).toHaveCount(0);
});
