// Documents chosen in the composer are converted in the page's worker by the real converter module.
import { readFileSync } from "node:fs";
import type { Page } from "@playwright/test";
import { fileURLToPath } from "node:url";
import { docx, encrypted, pdf, saved, xlsx, zip } from "./attachments-files";
import { mountComposer, sent } from "./composer-page";
import { expect, test } from "./composer-fixtures";

test("a Word document becomes Markdown and is sent as a converted attachment", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await page.getByTestId("composer-file-input").setInputFiles(docx("周报.docx", ["本周完成", "下周计划"]));
  const chip = page.getByRole("button", { name: /周报\.docx/ });
  await expect(chip).toContainText("10 字符");
  await expect(chip.locator('[data-file-icon="text"]')).toBeVisible();
  await page.getByRole("button", { name: "发送消息" }).click();
  const [message] = await sent(page);
  expect(message?.text).toBe(":document[周报.docx]");
  expect(message?.attachments).toEqual([
    {
      kind: "document",
      mime: "application/vnd.openxmlformats-officedocument.wordprocessingml.document",
      markdown: "本周完成\n\n下周计划",
      name: "周报.docx",
      source_size: docx("周报.docx", ["本周完成", "下周计划"]).buffer.length,
      extraction: "pagemill",
    },
  ]);
});

test("a legacy presentation is sent with the text of every slide", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await page.getByTestId("composer-file-input").setInputFiles(saved("slides.ppt.gz", "回顾.ppt", "application/vnd.ms-powerpoint"));
  await expect(page.getByRole("button", { name: /回顾\.ppt/ }).locator('[data-file-icon="presentation"]')).toBeVisible();
  await page.getByRole("button", { name: "发送消息" }).click();
  const [message] = await sent(page);
  expect(message?.attachments).toMatchObject([
    {
      kind: "document",
      name: "回顾.ppt",
      markdown: "## 幻灯片 1\n\n季度回顾\n\n- 收入增长 12%\n- 新客户 30 家\n\n## 幻灯片 2\n\n下一步\n\n- 扩大团队\n\n备注框 Notes box\n\n## 幻灯片 3\n\n谢谢",
      extraction: "pagemill",
    },
  ]);
});

test("a legacy workbook and a CSV saved as GBK are sent as the tables the sheets show", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const input = page.getByTestId("composer-file-input");
  await input.setInputFiles(saved("sheets.xls", "旧表.xls", "application/vnd.ms-excel"));
  await expect(page.getByRole("button", { name: /旧表\.xls/ }).locator('[data-file-icon="spreadsheet"]')).toBeVisible();
  // "名称,数量\n苹果,3\n" as GBK.
  const gbk = Buffer.from("c3fbb3c62ccafdc1bf0ac6bbb9fb2c330a", "hex");
  await input.setInputFiles({ name: "清单.csv", mimeType: "text/csv", buffer: gbk });
  await expect(page.getByRole("button", { name: /清单\.csv/ })).toBeVisible();
  await page.getByRole("button", { name: "发送消息" }).click();
  const [message] = await sent(page);
  expect(message?.attachments).toMatchObject([
    { name: "旧表.xls", markdown: expect.stringContaining("| 日期 | 2024-01-05 |\n| 时间 | 10:13 |") },
    { name: "清单.csv", markdown: "| 名称 | 数量 |\n| --- | --- |\n| 苹果 | 3 |" },
  ]);
});

// The outside tables the page's worker fetches, by their names ("right-to-left.ucd").
function fetchedTables(page: Page): string[] {
  const tables: string[] = [];
  page.on("request", (request) => {
    const table = /\/([^/]+)-[\w-]{8}\.(cidu|cmap|dbcs|ucd)$/.exec(new URL(request.url()).pathname);
    if (table) tables.push(`${table[1]}.${table[2]}`);
  });
  return tables;
}

const producer = (name: string) => readFileSync(fileURLToPath(new URL(`../../tests/fixtures/pdf/producers/${name}`, import.meta.url)));

test("a PDF whose CJK fonts name predefined CMaps is read through the tables the worker fetches for it", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const tables = fetchedTables(page);
  const file = producer("ghostscript-cjk.pdf");
  await page.getByTestId("composer-file-input").setInputFiles({ name: "报告.pdf", mimeType: "application/pdf", buffer: file });
  await expect(page.getByRole("button", { name: /报告\.pdf/ })).toBeVisible();
  await page.getByRole("button", { name: "发送消息" }).click();
  const [message] = await sent(page);
  expect(message?.attachments).toMatchObject([
    { name: "报告.pdf", markdown: "季度报告 Ｒｅｐｏｒｔ 中文\n季度報告 Report 繁體\n四半期報告 Report ｶﾀｶﾅ\n분기 보고서 Report 똠방", extraction: "pagemill" },
  ]);
  expect(tables.sort()).toEqual([
    "90ms-RKSJ-H.cmap", "Adobe-CNS1.cidu", "Adobe-GB1.cidu", "Adobe-Japan1.cidu", "Adobe-Korea1.cidu",
    "ETen-B5-H.cmap", "GBK-EUC-H.cmap", "KSCms-UHC-H.cmap",
  ]);
});

const refusals = [
  ["an encrypted PDF", () => encrypted(pdf("加密.pdf", "BT /F1 12 Tf (secret) Tj ET")), "文档已加密，暂时无法读取"],
  ["an image-only PDF", () => pdf("扫描.pdf", "q 612 0 0 792 0 0 cm /Im1 Do Q"), "不支持该文档，扫描版 PDF 暂不支持 OCR"],
  ["a CSV in neither UTF-8 nor GB18030", () => ({ name: "乱码.csv", mimeType: "text/csv", buffer: Buffer.from([0x61, 0xff, 0x2c, 0x62]) }), "CSV 文件不是 UTF-8 或 GB18030 编码：乱码.csv"],
  ["a broken package", () => ({ name: "坏.docx", mimeType: "application/octet-stream", buffer: Buffer.from("PK\x03\x04broken") }), "文档结构损坏，无法提取有效内容"],
  ["a package without its document", () => ({ name: "缺.docx", mimeType: "application/octet-stream", buffer: zip({ "word/other.xml": "<x/>" }) }), "文档缺少必要内容，无法完成转换"],
  ["a zip bomb", () => docx("炸弹.docx", ["a".repeat(65 * 1024 * 1024)]), "文档结构过于复杂，已停止转换"],
] as const;

for (const [what, file, text] of refusals) {
  test(`${what} is refused with its text and the next document still converts`, async ({ page, composerUrl }) => {
    await mountComposer(page, composerUrl);
    const input = page.getByTestId("composer-file-input");
    await input.setInputFiles(file());
    await expect(page.getByRole("alert")).toHaveText(text);
    await expect(page.getByRole("button", { name: "移除附件" })).toHaveCount(0);
    await input.setInputFiles(xlsx("表.xlsx", [["名称"], ["苹果"]]));
    await expect(page.getByRole("button", { name: /表\.xlsx/ }).locator('[data-file-icon="spreadsheet"]')).toBeVisible();
  });
}

test("a PDF of Latin text with dashes and ligatures is read without fetching an outside table", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const tables = fetchedTables(page);
  await page.getByTestId("composer-file-input").setInputFiles({ name: "letter.pdf", mimeType: "application/pdf", buffer: producer("ghostscript-ligatures.pdf") });
  await expect(page.getByRole("button", { name: /letter\.pdf/ })).toBeVisible();
  await page.getByRole("button", { name: "发送消息" }).click();
  const [message] = await sent(page);
  expect(message?.attachments).toMatchObject([
    { name: "letter.pdf", markdown: expect.stringContaining("efficient fluffy profiles — a fine flow."), extraction: "pagemill" },
  ]);
  expect(tables).toEqual([]);
});

test("a PDF of Arabic and Hebrew is sent in reading order through the right-to-left table the worker fetches for it", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const tables = fetchedTables(page);
  const file = producer("chromium-rtl.pdf");
  await page.getByTestId("composer-file-input").setInputFiles({ name: "رسالة.pdf", mimeType: "application/pdf", buffer: file });
  await expect(page.getByRole("button", { name: /رسالة\.pdf/ })).toBeVisible();
  await page.getByRole("button", { name: "发送消息" }).click();
  const [message] = await sent(page);
  expect(message?.attachments).toMatchObject([
    {
      name: "رسالة.pdf",
      markdown: "اسمي سلطان\nשלום עולם 2024\n\nThe guest named سلطان arrived in room 12\ntoday.",
      extraction: "pagemill",
    },
  ]);
  expect(tables).toEqual(["right-to-left.ucd"]);
});

test("a missing or wrong converter module is reported, and a later load succeeds", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const input = page.getByTestId("composer-file-input");
  const module = /\/pagemill-[^/]*\.wasm$/;
  await page.route(module, (route) => route.fulfill({ status: 404, body: "missing" }));
  await input.setInputFiles(docx("一.docx", ["一"]));
  await expect(page.getByRole("alert")).toHaveText("文档转换组件加载失败（HTTP 404）");
  await page.unroute(module);
  await page.route(module, (route) => route.fulfill({ status: 200, contentType: "text/html", body: "<!doctype html>" }));
  await input.setInputFiles(docx("二.docx", ["二"]));
  await expect(page.getByRole("alert")).toHaveText("文档转换组件响应不是有效的 WebAssembly 文件");
  await page.unroute(module);
  await input.setInputFiles(docx("三.docx", ["三"]));
  await expect(page.getByRole("button", { name: /三\.docx/ })).toContainText("1 字符");
});

test("a conversion that hangs is given up after 30 seconds and the next one gets a new worker", async ({ page, composerUrl }) => {
  await page.clock.install();
  await mountComposer(page, composerUrl);
  const module = /\/pagemill-[^/]*\.wasm$/;
  // The module never arrives: the worker waits for it until the page gives up.
  let held = 0;
  await page.route(module, () => void held++);
  const input = page.getByTestId("composer-file-input");
  await input.setInputFiles(docx("慢.docx", ["慢"]));
  await expect.poll(() => held).toBe(1);
  await page.clock.fastForward(29_000);
  await expect(page.getByTitle("慢.docx · 正在解析文档")).toContainText("解析中");
  await page.clock.fastForward(1_000);
  await expect(page.getByRole("alert")).toHaveText("文档转换超过 30 秒：慢.docx");
  await page.unroute(module);
  await input.setInputFiles(docx("快.docx", ["快"]));
  await expect(page.getByRole("button", { name: /快\.docx/ })).toContainText("1 字符");
});
