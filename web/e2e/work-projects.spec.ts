// The Work view's project page, its filters and the two create dialogs, against the stand-in.
import type { Locator, Page } from "@playwright/test";
import { installFakeShell } from "./fakeShell";
import { expect, test } from "./fixtures";

/** Opens the Work view at `path` and waits for its projects in the sidebar. */
async function openWork(page: Page, path: string) {
  await page.goto(path);
  await expect(page.locator("[data-sidebar]").getByRole("button", { name: "官网改版" })).toBeVisible();
}

const rows = (page: Page) => page.locator("[data-requirement-id]");
const counter = (page: Page) => page.locator("[data-filter-count]");

async function choose(page: Page, label: string, option: string) {
  await page.getByRole("button", { name: label, exact: true }).click();
  await page.getByRole("menuitem", { name: option, exact: true }).click();
}

test("a project is created through the folder picker, selected, and its empty page shown", async ({ page }) => {
  await openWork(page, "/work");
  await page.locator("[data-sidebar]").getByRole("button", { name: "新建项目" }).click();
  const dialog = page.getByRole("dialog", { name: /新建项目/ });
  await dialog.getByLabel("项目标题").fill("周报工具");
  await expect(dialog.getByRole("button", { name: "创建项目" })).toBeDisabled();
  await dialog.getByRole("button", { name: /本地路径/ }).click();
  const picker = page.getByRole("dialog", { name: "选择工作目录" });
  await picker.getByRole("listitem").filter({ hasText: "projects" }).click();
  await expect(picker.getByText("/home/korvel/projects", { exact: true })).toBeVisible();
  await picker.getByRole("button", { name: "选定此目录" }).click();
  await expect(dialog.getByRole("button", { name: "projects" })).toHaveAttribute("title", "/home/korvel/projects");
  await dialog.getByRole("button", { name: "创建项目" }).click();

  await expect(dialog).toBeHidden();
  await expect(page.getByRole("heading", { name: "周报工具" })).toBeVisible();
  await expect(page).toHaveURL(/\/work\/p-[^/]+$/);
  await expect(page.getByText("0 项需求")).toBeVisible();
  await expect(page.getByText("还没有需求")).toBeVisible();
});

test("inside the shell the folder button opens the native folder dialog", async ({ page, standin }) => {
  await installFakeShell(page, { port: standin.port, dialogAnswer: "/workspace/demo" });
  await openWork(page, "/work");
  await page.locator("[data-sidebar]").getByRole("button", { name: "新建项目" }).click();
  const dialog = page.getByRole("dialog", { name: /新建项目/ });
  await dialog.getByRole("button", { name: /本地路径/ }).click();
  await expect(dialog.getByRole("button", { name: "demo" })).toBeVisible();
  await expect(page.getByRole("dialog", { name: "选择工作目录" })).toHaveCount(0);
});

test("filters narrow the table and the counter; reset brings every row back", async ({ page }) => {
  await openWork(page, "/work/p-korvel");
  await expect(counter(page)).toHaveText("4 / 4");
  await expect(page.getByText("2 已完成")).toBeVisible();
  await choose(page, "状态", "已完成");
  await expect(counter(page)).toHaveText("2 / 4");
  await expect(rows(page)).toHaveText([/补充接口文档/, /缓存命中率/]);
  await choose(page, "优先级", "低");
  await expect(counter(page)).toHaveText("1 / 4");
  await page.getByRole("button", { name: "重置", exact: true }).click();
  await expect(counter(page)).toHaveText("4 / 4");

  await page.getByLabel("搜索需求").fill("  没有这种  ");
  await expect(page.getByText("没有匹配的需求")).toBeVisible();
  await page.getByRole("button", { name: "重置筛选" }).click();
  await expect(rows(page)).toHaveCount(4);
  await expect(page.locator("[data-requirement-id=r-crash]")).toContainText("暂无描述");
});

test("a requirement is created with the default model and its page opens; a missing runtime cannot be chosen", async ({ page }) => {
  await openWork(page, "/work/p-korvel");
  await page.getByRole("button", { name: "新建需求" }).first().click();
  const dialog = page.getByRole("dialog", { name: /新建需求/ });
  await expect(dialog.locator("[data-model-box]")).toContainText("DeepSeek");
  await expect(dialog.getByRole("button", { name: "执行模型" })).toContainText("deepseek-chat");
  await dialog.getByRole("button", { name: "执行环境" }).click();
  await expect(page.getByRole("menuitem", { name: "Claude Code（未安装）" })).toBeDisabled();
  await page.getByRole("menuitem", { name: "Korvel CLI", exact: true }).click();
  await expect(page.getByRole("menu")).toHaveCount(0);
  await expect(dialog).toBeVisible();
  await dialog.getByLabel("需求标题").fill("  导出报表  ");
  await dialog.getByLabel("需求描述").fill("导出为 CSV");
  await dialog.getByLabel("需求描述").press("Control+Enter");

  await expect(dialog).toBeHidden();
  await expect(page).toHaveURL(/\/work\/p-korvel\/r-[^/]+$/);
  await expect(page.locator("nav").filter({ hasText: "返回" })).toContainText("导出报表");
  await page.getByRole("button", { name: "返回" }).click();
  await expect(rows(page).first()).toContainText("导出报表");
  await expect(counter(page)).toHaveText("5 / 5");
});

for (const how of ["a click", "Enter", "ArrowDown"] as const) {
  test(`in the create dialog, the model chooser opened by ${how} puts the focus in its search box`, async ({ page }) => {
    await openWork(page, "/work/p-korvel");
    await page.getByRole("button", { name: "新建需求" }).first().click();
    const dialog = page.getByRole("dialog", { name: /新建需求/ });
    const chooser = dialog.getByRole("button", { name: "执行模型" });
    await expect(chooser).toContainText("deepseek-chat");
    if (how === "a click") await chooser.click();
    else await chooser.press(how);
    const search = page.getByRole("textbox", { name: "搜索 Provider 或模型…" });
    await expect(search).toBeFocused();
    await page.keyboard.type("reasoner");
    await expect(page.getByRole("menu").getByRole("menuitem")).toHaveText(["deepseek-reasoner"]);
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("Enter");
    await expect(page.getByRole("menu")).toHaveCount(0);
    await expect(chooser).toContainText("deepseek-reasoner");
    await expect(chooser).toBeFocused();
  });
}

test("renaming the project, deleting a requirement, and a failed project list", async ({ page, standin }) => {
  await openWork(page, "/work/p-korvel");
  await page.getByRole("heading").getByRole("button", { name: "Korvel 桌面端" }).click();
  await page.getByLabel("项目名称").fill("  桌面端 2  ");
  await page.getByLabel("项目名称").press("Enter");
  await expect(page.getByRole("heading", { name: "桌面端 2" })).toBeVisible();
  await expect(page.locator("[data-sidebar]")).toContainText("桌面端 2");

  page.once("dialog", (dialog) => void dialog.accept());
  await page.getByRole("button", { name: "删除需求：启动崩溃" }).click();
  await expect(rows(page)).toHaveCount(3);

  await standin.script({ route: "/api/work/requirements/r-docs", method: "DELETE", status: 500 });
  page.once("dialog", (dialog) => void dialog.accept());
  await page.getByRole("button", { name: "删除需求：补充接口文档" }).click();
  await expect(page.getByRole("alert")).toHaveText("500");
  await expect(rows(page)).toHaveCount(3);

  await standin.script({ route: "/api/work/projects", method: "GET", status: 500 });
  await page.locator("[data-sidebar]").getByRole("button", { name: "刷新项目" }).click();
  await expect(page.getByRole("heading", { name: "桌面端 2" })).toBeVisible();
});

test("the filters share one row with the count at its right, and wrap inside a narrow window", async ({ page }) => {
  const bar = page.locator("[data-filters]");
  const search = bar.locator("label", { has: page.getByLabel("搜索需求") });
  const choices = ["类型", "状态", "优先级"].map((name) => bar.getByRole("button", { name, exact: true }));
  const boxOf = async (locator: Locator) => {
    const box = await locator.boundingBox();
    if (!box) throw new Error("not drawn");
    return box;
  };

  await page.setViewportSize({ width: 1280, height: 800 });
  await openWork(page, "/work/p-korvel");
  await choose(page, "状态", "已完成");
  await expect(bar.getByRole("button", { name: "重置", exact: true })).toBeVisible();
  const row = await Promise.all([search, ...choices].map(boxOf));
  for (const box of row) expect(box.y).toBeCloseTo(row[0].y, 0);
  const whole = await boxOf(bar);
  const count = await boxOf(counter(page));
  expect(count.y).toBeGreaterThanOrEqual(row[0].y);
  expect(count.y + count.height).toBeLessThanOrEqual(row[0].y + row[0].height);
  expect(count.x + count.width).toBeCloseTo(whole.x + whole.width, 0);

  await page.setViewportSize({ width: 560, height: 800 });
  await expect.poll(async () => (await boxOf(bar)).height).toBeGreaterThan(whole.height);
  const narrow = await boxOf(bar);
  for (const part of [search, ...choices, counter(page)]) {
    const box = await boxOf(part);
    expect(box.x).toBeGreaterThanOrEqual(narrow.x);
    expect(box.x + box.width).toBeLessThanOrEqual(narrow.x + narrow.width + 0.5);
  }
  expect(narrow.x + narrow.width).toBeLessThanOrEqual(560);
  expect(await bar.evaluate((element) => element.scrollWidth <= element.clientWidth)).toBe(true);
});
