// The workbench: the file tree beside the open tabs, the tab bar's rules and keys.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { finishedAnswers, openNewConversation, send } from "./chat-helpers";

const OUT = "/workspace/demo/out";
const tree = (page: Page) => page.locator("[data-file-tree]");
const row = (page: Page, path: string) => tree(page).locator(`[data-tree-path="${path}"]`);
const tabs = (page: Page) => page.getByRole("tablist", { name: "打开的文件" }).getByRole("tab");
const cards = (page: Page) => finishedAnswers(page).locator("[data-file-cards]");

async function nineFiles(page: Page): Promise<void> {
  await openNewConversation(page);
  await send(page, "#files-9");
  await expect(finishedAnswers(page)).toHaveCount(1);
}

async function openCards(page: Page, ...names: string[]): Promise<void> {
  for (const name of names) {
    await cards(page).getByRole("button", { name: `打开 ${name}` }).click();
    await expect(tabs(page).filter({ hasText: name })).toHaveAttribute("aria-selected", "true");
  }
}

test("a deep file opened from its card expands the tree on its way once the tree is shown", async ({ page }) => {
  await nineFiles(page);
  await openCards(page, "chart.py");
  await expect(tree(page)).toHaveCount(0);
  await page.getByRole("button", { name: "打开目录树" }).click();
  await expect(row(page, `${OUT}/src/chart.py`)).toHaveAttribute("aria-selected", "true");
  await expect(row(page, OUT)).toHaveAttribute("aria-expanded", "true");
  await expect(row(page, `${OUT}/src`)).toHaveAttribute("aria-expanded", "true");
  await expect(row(page, "/workspace/demo/docs")).toHaveAttribute("aria-expanded", "false");

  // Escape hides the tree; a file row opens its file.
  await page.keyboard.press("Escape");
  await expect(tree(page)).toBeHidden();
  await page.getByRole("button", { name: "打开目录树" }).click();
  await row(page, "/workspace/demo/README.md").click();
  await expect(tabs(page).filter({ hasText: "README.md" })).toHaveAttribute("aria-selected", "true");
});

test("search finds files in loaded folders only and shows their folder chain", async ({ page }) => {
  await nineFiles(page);
  await openCards(page, "chart.py");
  await page.getByRole("button", { name: "打开目录树" }).click();
  await expect(row(page, `${OUT}/src/chart.py`)).toBeVisible();
  // Collapse the chain again: the folders stay loaded.
  await row(page, OUT).click();
  await expect(row(page, `${OUT}/src`)).toHaveCount(0);

  await tree(page).getByRole("button", { name: "搜索文件" }).click();
  const field = tree(page).getByRole("textbox", { name: "搜索文件" });
  await expect(field).toBeFocused();
  await field.fill("CHART");
  await expect(row(page, `${OUT}/src/chart.py`)).toBeVisible();
  await expect(row(page, `${OUT}/src`)).toBeVisible();
  await expect(row(page, "/workspace/demo/README.md")).toHaveCount(0);
  // Never-listed folders are not searched.
  await field.fill("format.ts");
  await expect(tree(page).getByRole("treeitem")).toHaveCount(0);

  await field.press("Escape");
  await expect(field).toHaveValue("");
  await field.press("Escape");
  await expect(field).toHaveCount(0);
  await expect(row(page, "/workspace/demo/README.md")).toBeVisible();
});

test("closing, middle-clicking and dragging tabs; Ctrl+W outside text fields; the empty panel", async ({ page }) => {
  await nineFiles(page);
  await openCards(page, "README.md", "chart.py", "report.md");
  await expect(tabs(page)).toHaveText(["README.md", "chart.py", "report.md"]);

  // The active middle tab closes: the tab that moves into its place becomes active.
  await tabs(page).nth(1).click();
  await page.locator("[data-tab-path]").nth(1).getByTitle("关闭").click();
  await expect(tabs(page)).toHaveText(["README.md", "report.md"]);
  await expect(tabs(page).nth(1)).toHaveAttribute("aria-selected", "true");
  // The keyboard closes the focused tab with Delete.
  await openCards(page, "chart.py");
  await expect(tabs(page)).toHaveText(["README.md", "report.md", "chart.py"]);
  await tabs(page).nth(2).focus();
  await page.keyboard.press("Delete");
  await expect(tabs(page)).toHaveText(["README.md", "report.md"]);

  await openCards(page, "chart.py");
  await tabs(page).nth(2).dragTo(tabs(page).nth(0));
  await expect(tabs(page)).toHaveText(["chart.py", "README.md", "report.md"]);
  await tabs(page).nth(2).click({ button: "middle" });
  await expect(tabs(page)).toHaveText(["chart.py", "README.md"]);

  // Dropped on the free part of the bar, a tab moves to the end.
  const list = page.getByRole("tablist", { name: "打开的文件" });
  const listBox = (await list.boundingBox())!;
  const lastBox = (await tabs(page).nth(1).boundingBox())!;
  const freeX = (lastBox.x + lastBox.width + listBox.x + listBox.width) / 2 - listBox.x;
  await tabs(page).nth(0).dragTo(list, { targetPosition: { x: freeX, y: listBox.height / 2 } });
  await expect(tabs(page)).toHaveText(["README.md", "chart.py"]);

  // Ctrl+W in a text field leaves the tabs alone.
  await page.getByLabel("消息输入框").click();
  await page.keyboard.press("Control+w");
  await expect(tabs(page)).toHaveCount(2);
  await tabs(page).nth(0).click();
  await page.keyboard.press("Control+w");
  await page.keyboard.press("Control+w");
  await expect(tabs(page)).toHaveCount(0);
  const empty = page.locator("[data-workbench-empty]");
  await expect(empty).toContainText("资源管理器");
  await expect(empty).toContainText("浏览当前工作目录");
  await expect(empty).toContainText("Ctrl+B");
  await empty.getByRole("button", { name: /当前目标/ }).click();
  await expect(tabs(page)).toHaveText(["目标"]);
  await expect(page.getByRole("button", { name: "打开目录树" })).toBeDisabled();

  await page.keyboard.press("Control+w");
  await page.keyboard.press("Control+w");
  await expect(page.locator("[data-workbench]")).toHaveCount(0);
});

test("a failed listing says so in the tree, and the copy button confirms a copied path", async ({ page, standin, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openNewConversation(page);
  await standin.script({ route: "/api/fs/list", method: "GET", status: 500, body: { detail: "坏了" }, times: 1 });
  await page.locator("[data-chat-area] > header").click();
  await page.keyboard.press("Control+b");
  await expect(tree(page).getByRole("alert")).toHaveText("无法读取目录");
  await tree(page).getByRole("button", { name: "刷新文件列表和已打开内容" }).click();
  await expect(tree(page).getByRole("alert")).toHaveCount(0);
  const readme = row(page, "/workspace/demo/README.md");
  await readme.hover();
  await readme.getByRole("button", { name: "复制 README.md 的路径" }).click();
  await expect(readme).toContainText("已复制");
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe("/workspace/demo/README.md");
});
