// The Skills page and the installation dialog against the stand-in.
import { mkdirSync, mkdtempSync, writeFileSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";

const row = (page: Page, name: string) => page.locator(`[data-skill="${name}"]`);
const dialog = (page: Page) => page.getByRole("dialog");

test("skills: groups, filter, counter, missing dependencies and the switch", async ({ page }) => {
  await page.goto("/manage/skill");
  await expect(page.locator("[data-skill-group]")).toHaveCount(2);
  await expect(page.locator("[data-skill-count]")).toHaveText("5 skills · 3 enabled");
  await expect(row(page, "web-scraper")).toContainText("web-scraper");
  await expect(row(page, "web-scraper").locator("[data-missing-pill]")).toHaveText("缺 node +1");
  await expect(row(page, "web-scraper").locator("[data-missing-pill]")).toHaveAttribute("title", "缺少依赖：node、git");
  await expect(row(page, "pptx")).toContainText("暂无描述");
  await expect(row(page, "pptx").locator("[data-skill-icon]")).toHaveAttribute("title", "PPT");

  await page.getByRole("radio", { name: "关闭" }).click();
  await expect(page.locator("[data-skill]")).toHaveCount(2);
  await expect(page.locator("[data-skill-count]")).toHaveText("2 skills · 3 enabled");
  await page.getByRole("radio", { name: "全部" }).click();
  await page.getByPlaceholder("Search skills…").fill("表格");
  await expect(page.locator("[data-skill]")).toHaveCount(2);
  await page.getByPlaceholder("Search skills…").fill("nothing like it");
  await expect(page.getByText("No skills match")).toBeVisible();
  await page.getByPlaceholder("Search skills…").fill("");

  await row(page, "pptx").getByRole("switch").click();
  await expect(row(page, "pptx").getByRole("switch")).toHaveAttribute("aria-checked", "true");
  await expect(page.locator("[data-skill-count]")).toHaveText("5 skills · 4 enabled");
  await expect(dialog(page)).toHaveCount(0);
});

test("skills: a failed toggle shows the banner and keeps the list; delete asks with the title", async ({ page, standin }) => {
  await page.goto("/manage/skill");
  await standin.script({ route: "/api/skills/{name}", method: "PATCH", status: 500, times: 1 });
  await row(page, "pdf").getByRole("switch").click();
  await expect(page.getByRole("alert")).toHaveText("Error: 500 Internal Server Error");
  await expect(row(page, "pdf").getByRole("switch")).toHaveAttribute("aria-checked", "true");

  const questions: string[] = [];
  page.once("dialog", (box) => (questions.push(box.message()), void box.accept()));
  await row(page, "xlsx").hover();
  await row(page, "xlsx").getByRole("button", { name: "删除" }).click();
  await expect(row(page, "xlsx")).toHaveCount(0);
  expect(questions).toEqual(["确定删除 Skill「表格助手」？"]);
  await expect(page.getByRole("alert")).toHaveCount(0);
});

test("skill dialog: overview, the file tree and editing a file", async ({ page }) => {
  await page.goto("/manage/skill");
  await row(page, "web-scraper").click();
  await expect(dialog(page).getByRole("heading", { name: "Skill · web-scraper" })).toBeVisible();
  await expect(dialog(page).locator('[data-requirement="node"]')).toHaveText("node · 缺");
  await expect(dialog(page).locator('[data-requirement="git"]')).toHaveAttribute("title", "当前环境缺少");
  await page.keyboard.press("Escape");

  await row(page, "pdf").click();
  await expect(dialog(page).locator("[data-skill-overview]")).toContainText("用户给出 PDF 文件");
  await expect(dialog(page).locator('[data-requirement="python3"]')).toHaveAttribute("title", "运行时");
  await expect(dialog(page).locator("[data-tree-folder], [data-tree-file]")).toHaveText(["references", "scripts", "SKILL.md"]);
  await dialog(page).locator('[data-tree-folder="scripts"]').click();
  await dialog(page).locator('[data-tree-file="run.sh"]').click();
  await expect(dialog(page).locator("[data-skill-file-view] [data-code-viewer]")).toContainText("echo pdf");

  await dialog(page).locator('[data-tree-file="SKILL.md"]').click();
  await expect(dialog(page).locator('[data-skill-file-view="markdown"] h1')).toHaveText("PDF 工具箱");
  await dialog(page).getByRole("button", { name: "编辑" }).click();
  await dialog(page).getByLabel("文件内容").fill("# PDF 工具箱\n\n新的说明");
  await page.mouse.click(5, 5);
  await expect(dialog(page).getByLabel("文件内容")).toBeVisible();
  await dialog(page).getByRole("button", { name: "保存" }).click();
  await expect(dialog(page).locator("[data-skill-file-view]")).toContainText("新的说明");
  await page.mouse.click(5, 5);
  await expect(dialog(page)).toHaveCount(0);
});

test("install: a repository import streams its progress and ends with the result", async ({ page, standin }) => {
  await page.goto("/manage/skill");
  await page.getByRole("button", { name: "安装 Skill" }).click();
  await dialog(page).getByLabel("GitHub 地址").fill("https://github.com/o/empty");
  await dialog(page).getByRole("button", { name: "分析" }).click();
  await expect(dialog(page).getByRole("alert")).toHaveText("未找到任何 skill 文件");
  await dialog(page).getByLabel("GitHub 地址").fill("not a repository");
  await dialog(page).getByLabel("GitHub 地址").press("Enter");
  await expect(dialog(page).getByRole("alert")).toHaveText("不是有效的 GitHub 仓库地址");

  await dialog(page).getByLabel("GitHub 地址").fill(" https://github.com/o/skills ");
  await dialog(page).getByRole("button", { name: "分析" }).click();
  await expect(dialog(page).getByText("找到 3 个 skills")).toBeVisible();
  await expect(dialog(page).getByRole("checkbox")).toHaveCount(3);
  await dialog(page).getByRole("checkbox", { name: /csv-clean/ }).uncheck();
  await expect(dialog(page).getByRole("button", { name: "批量安装（已选 2 个，默认禁用）" })).toBeEnabled();

  await standin.stream("skills-import", "hold");
  const sent = page.waitForRequest("**/api/skills/github-import-stream");
  await dialog(page).getByRole("button", { name: /批量安装/ }).click();
  expect((await sent).postDataJSON().items.map((item: { name: string; source: string }) => [item.name, item.source])).toEqual([
    ["my-pdf-tool", "https://github.com/o/skills"],
    ["broken-skill", "https://github.com/o/skills"],
  ]);
  const progress = dialog(page).locator("[data-import-progress]");
  await expect(progress).toContainText("正在安装 0/… 文件");
  await standin.stream("skills-import", "step");
  await expect(progress).toContainText("正在安装 0/4 文件");
  await standin.stream("skills-import", "step");
  await expect(progress).toContainText("正在安装 1/4 文件");
  await expect(progress.locator('[data-import-skill="my-pdf-tool"]')).toHaveAttribute("data-state", "downloading");
  await expect(progress.locator('[data-import-skill="broken-skill"]')).toHaveAttribute("data-state", "pending");
  await standin.stream("skills-import", "step");
  await expect(progress.locator("[data-import-speed]")).toHaveText("1 KB/s");
  await standin.stream("skills-import", "step");
  await expect(progress.locator('[data-import-skill="my-pdf-tool"]')).toHaveAttribute("data-state", "done");
  await standin.stream("skills-import", "release");

  const result = dialog(page).locator("[data-import-result]");
  await expect(result).toContainText("已成功安装 1 个 skills（默认禁用，请返回技能列表手动开启）");
  await expect(result).toContainText("broken-skill: 缺少 SKILL.md");
  await result.getByRole("button", { name: "完成" }).click();
  await expect(dialog(page)).toHaveCount(0);
  await expect(row(page, "my-pdf-tool").getByRole("switch")).toHaveAttribute("aria-checked", "false");
});

test("install: repository entries whose names are taken or no slug are refused and listed with the reason", async ({ page, standin }) => {
  const items = [
    { name: "PDF", size: 1024, path: "skills/pdf" },
    { name: "文档工具", size: 1024, path: "skills/docs" },
    { name: "csv-clean", size: 1024, path: "skills/csv-clean" },
  ];
  await standin.script({ route: "/api/skills/github-list", status: 200, body: { items, total: items.length }, times: 1 });
  await page.goto("/manage/skill");
  await page.getByRole("button", { name: "安装 Skill" }).click();
  await dialog(page).getByLabel("GitHub 地址").fill("https://github.com/o/skills");
  await dialog(page).getByRole("button", { name: "分析" }).click();
  await expect(dialog(page).getByText("找到 3 个 skills")).toBeVisible();
  await dialog(page).getByRole("button", { name: "批量安装（已选 3 个，默认禁用）" }).click();

  const result = dialog(page).locator("[data-import-result]");
  await expect(result).toContainText("已成功安装 1 个 skills（默认禁用，请返回技能列表手动开启）");
  await expect(result).toContainText("以下技能包安装失败：");
  await expect(result).toContainText("pdf: 已有同名 Skill");
  await expect(result).toContainText("文档工具: 标识名称无效");
  await result.getByRole("button", { name: "完成" }).click();
  await expect(row(page, "csv-clean").getByRole("switch")).toHaveAttribute("aria-checked", "false");
  // The built-in skill is left as it was: still switched on, with its own title.
  await expect(row(page, "pdf").getByRole("switch")).toHaveAttribute("aria-checked", "true");
  await expect(row(page, "pdf")).toContainText("PDF 工具箱");
});

test("install: an address preview with a slug, an empty slug holds the button, each tab keeps its state", async ({ page }) => {
  await page.goto("/manage/skill");
  await page.getByRole("button", { name: "安装 Skill" }).click();
  await dialog(page).getByRole("tab", { name: "URL 导入" }).click();
  await dialog(page).getByLabel("技能文件地址").fill("https://example.com/zh/skill.md");
  await dialog(page).getByRole("button", { name: "获取" }).click();
  const slug = page.locator('[data-install-tab="url"]').getByPlaceholder("留空自动识别");
  await expect(slug).toHaveValue("");
  await expect(dialog(page).getByRole("button", { name: "确认安装（默认禁用）" })).toBeDisabled();
  await dialog(page).getByLabel("技能文件地址").fill("https://example.com/missing.md");
  await dialog(page).getByRole("button", { name: "获取" }).click();
  await expect(dialog(page).getByRole("alert")).toHaveText("404 Not Found");
  await dialog(page).getByLabel("技能文件地址").fill("https://example.com/skill.md");
  await dialog(page).getByRole("button", { name: "获取" }).click();
  await expect(slug).toHaveValue("web-scraper");
  await slug.fill("scraper-two");

  await dialog(page).getByRole("tab", { name: "上传文件" }).click();
  await dialog(page).locator('[data-upload-input="file"]').setInputFiles({ name: "note.md", mimeType: "text/markdown", buffer: Buffer.from("# 笔记\n\n记笔记\n") });
  await expect(page.locator('[data-install-tab="upload"]').getByPlaceholder("留空自动识别")).toHaveValue("");
  await dialog(page).getByRole("tab", { name: "URL 导入" }).click();
  await expect(slug).toHaveValue("scraper-two");
  await page.locator('[data-install-tab="url"]').getByRole("button", { name: "确认安装（默认禁用）" }).click();
  await expect(dialog(page)).toHaveCount(0);
  await expect(row(page, "scraper-two")).toContainText("Web Scraper");
});

test("install: a folder upload is parsed, counted and installed under the slug typed", async ({ page }) => {
  const folder = join(mkdtempSync(join(tmpdir(), "skill-")), "tool");
  mkdirSync(join(folder, "scripts"), { recursive: true });
  writeFileSync(join(folder, "SKILL.md"), "# Folder Tool\n\n整理文件夹\n");
  writeFileSync(join(folder, "scripts", "go.sh"), "echo go\n");
  await page.goto("/manage/skill");
  await page.getByRole("button", { name: "安装 Skill" }).click();
  await dialog(page).getByRole("tab", { name: "上传文件" }).click();
  await dialog(page).getByRole("radio", { name: "文件夹（含脚本）" }).click();
  await dialog(page).locator('[data-upload-input="folder"]').setInputFiles(folder);
  await expect(dialog(page).getByText("已选择文件夹（2 个文件）")).toBeVisible();
  await expect(dialog(page).getByText("共解析到 2 个相关文件（含 SKILL.md 技能定义）")).toBeVisible();
  await expect(dialog(page).getByPlaceholder("留空自动识别")).toHaveValue("folder-tool");
  await dialog(page).getByRole("button", { name: "确认安装（默认禁用）" }).click();
  await expect(dialog(page)).toHaveCount(0);
  await row(page, "folder-tool").click();
  await page.getByRole("dialog").locator('[data-tree-folder="scripts"]').click();
  await expect(page.getByRole("dialog").locator('[data-tree-file="go.sh"]')).toBeVisible();
});
