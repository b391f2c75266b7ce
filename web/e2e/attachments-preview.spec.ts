// The document preview, opened from the composer's chips and from a sent message's chips.
import { docx, saved, xlsx } from "./attachments-files";
import { composer, openNewConversation, userBubbles } from "./chat-helpers";
import { expect, test } from "./fixtures";

const fileInput = (page: import("@playwright/test").Page) => page.getByTestId("composer-file-input");

test("a 200-row sheet opens on its source; the preview shows 80 table lines and copying takes the whole text", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openNewConversation(page);
  const rows = [["编号", "名称"], ...Array.from({ length: 200 }, (_, i) => [String(i + 1), `商品${i + 1}`])];
  await fileInput(page).setInputFiles(xlsx("销售.xlsx", rows));
  await page.getByRole("button", { name: /销售\.xlsx/ }).click();

  const dialog = page.getByRole("dialog", { name: "销售.xlsx" });
  await expect(dialog.getByTestId("preview-subtitle")).toHaveText(/^文档解析结果 · [\d,]+ 字符$/);
  await expect(dialog.getByRole("button", { name: "Markdown", exact: true })).toHaveAttribute("aria-pressed", "true");
  await expect(dialog.getByRole("textbox", { name: "Markdown 源码" })).toHaveValue(/\| 200 \| 商品200 \|$/);

  await dialog.getByRole("button", { name: "预览", exact: true }).click();
  await expect(dialog.getByRole("note")).toHaveText("为保证流畅，表格预览最多展示 80 行；复制和发送仍使用完整内容。");
  // 80 table lines: the header, its rule and 78 rows.
  await expect(dialog.locator("[data-preview-table] tr")).toHaveCount(79);

  await dialog.getByRole("button", { name: "复制 Markdown" }).click();
  await expect(dialog.getByRole("button", { name: "复制 Markdown" })).toHaveText("已复制");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied.split("\n").filter((line) => line.startsWith("|"))).toHaveLength(202);
  await page.keyboard.press("Escape");
  await expect(dialog).toHaveCount(0);
});

test("each document chip of a sent message opens its own attachment, markup shown as text", async ({ page }) => {
  await openNewConversation(page);
  await fileInput(page).setInputFiles([docx("甲.docx", ["第一份 <b>不加粗</b>"]), docx("乙.docx", ["第二份"])]);
  await expect(page.getByRole("button", { name: "移除附件" })).toHaveCount(2);
  await composer(page).fill("看看这两份");
  await composer(page).press("Enter");

  const bubble = userBubbles(page).first();
  await expect(bubble).toContainText("看看这两份");
  const chips = bubble.locator('[data-directive="document"]');
  await expect(chips).toHaveText(["甲.docx", "乙.docx"]);

  const open = async (index: number, name: string) => {
    await chips.nth(index).click();
    const dialog = page.getByRole("dialog", { name: `预览 ${name}` });
    await expect(dialog.getByRole("button", { name: "预览", exact: true })).toHaveAttribute("aria-pressed", "true");
    return dialog;
  };
  const second = await open(1, "乙.docx");
  await expect(second.getByTestId("document-preview")).toHaveText("第二份");
  await page.keyboard.press("Escape");
  const first = await open(0, "甲.docx");
  await expect(first.getByTestId("document-preview")).toHaveText("第一份 <b>不加粗</b>");
  await expect(first.getByTestId("document-preview").locator("b")).toHaveCount(0);
  await page.keyboard.press("Escape");

  // The history keeps the attachments: after a reload the chip still opens its document.
  await page.reload();
  await expect(userBubbles(page).first().locator('[data-directive="document"]')).toHaveCount(2);
  await userBubbles(page).first().locator('[data-directive="document"]').nth(1).click();
  await expect(page.getByRole("dialog", { name: "预览 乙.docx" }).getByTestId("document-preview")).toHaveText("第二份");
});

test("a document that fails to convert leaves the rest of the message intact", async ({ page }) => {
  await openNewConversation(page);
  await fileInput(page).setInputFiles([
    { name: "坏.docx", mimeType: "application/octet-stream", buffer: Buffer.from("PK\x03\x04broken") },
    { name: "notes.md", mimeType: "text/markdown", buffer: Buffer.from("# 纪要\n") },
  ]);
  await expect(page.getByRole("alert")).toHaveText("文档结构损坏，无法提取有效内容");
  await expect(page.getByRole("button", { name: /notes\.md/ })).toBeVisible();
  await composer(page).fill("正文");
  await composer(page).press("Enter");
  const bubble = userBubbles(page).first();
  await expect(bubble).toContainText("正文");
  await expect(bubble.locator('[data-directive="document"]')).toHaveText(["notes.md"]);
  await bubble.locator('[data-directive="document"]').click();
  const dialog = page.getByRole("dialog", { name: "预览 notes.md" });
  await expect(dialog.getByTestId("preview-subtitle")).toHaveText("原始文件内容 · 5 字符");
  await expect(dialog.getByRole("textbox", { name: "原始文件内容" })).toHaveValue("# 纪要\n");
  await expect(dialog.getByRole("button", { name: "预览", exact: true })).toHaveCount(0);
});

test("a legacy Word document previews its headings, lists and table", async ({ page }) => {
  await openNewConversation(page);
  await fileInput(page).setInputFiles(saved("legacy.doc", "季度报告.doc", "application/msword"));
  await page.getByRole("button", { name: /季度报告\.doc/ }).click();

  const preview = page.getByRole("dialog", { name: "季度报告.doc" }).getByTestId("document-preview");
  await expect(preview.getByRole("heading", { level: 1 })).toHaveText("季度报告");
  await expect(preview.getByRole("heading", { level: 2 })).toHaveText("要点");
  await expect(preview.locator("ul > li")).toHaveText(["第一项", "第二项"]);
  await expect(preview.locator("ol > li")).toHaveText(["准备", "执行"]);
  await expect(preview.locator("[data-preview-table] tr")).toHaveText(["名称数量", "苹果3", "梨 （小）5"]);
});
