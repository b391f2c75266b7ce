// The built-in tools and the SOPs against the stand-in.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { requestsTo } from "./frame-helpers";

const viewer = (page: Page) => page.locator("[data-sop-viewer]");

test("tools: search by name or description, parameters in their dialog", async ({ page }) => {
  await page.goto("/manage/tools");
  await expect(page.locator("[data-tool]")).toHaveCount(6);
  await page.getByPlaceholder("搜索工具…").fill("FILE");
  await expect(page.locator("[data-tool]")).toHaveText([/read_file/, /write_file/]);
  await page.getByPlaceholder("搜索工具…").fill("web");
  await expect(page.locator("[data-tool]")).toHaveCount(1);
  await page.locator('[data-tool="web_search"]').click();
  const dialog = page.getByRole("dialog");
  await expect(dialog.getByText("参数 (1)")).toBeVisible();
  await expect(dialog.locator('[data-parameter="query"]')).toContainText("必填");
  await page.keyboard.press("Escape");
  await page.getByPlaceholder("搜索工具…").fill("list_sops");
  await expect(page.locator('[data-tool="list_sops"]')).toContainText("0 参数");
  await page.locator('[data-tool="list_sops"]').click();
  await expect(page.getByRole("dialog")).toContainText("该工具无参数。");
  await page.keyboard.press("Escape");
  await page.getByPlaceholder("搜索工具…").fill("nothing like it");
  await expect(page.getByText("没有匹配的工具")).toBeVisible();
});

test("SOP: view rendered, edit, save; the backdrop does not close while editing", async ({ page }) => {
  await page.goto("/manage/sop");
  await expect(page.locator("[data-sop]")).toHaveCount(3);
  await page.locator('[data-sop="release"]').click();
  await expect(viewer(page).locator("table")).toBeVisible();
  await expect(viewer(page).locator('input[type="checkbox"]')).toHaveCount(2);

  await viewer(page).getByRole("button", { name: "编辑" }).click();
  await viewer(page).getByLabel("SOP 内容").fill("# 发版流程\n\n改过的步骤");
  await page.mouse.click(5, 5);
  await expect(viewer(page).getByLabel("SOP 内容")).toHaveValue("# 发版流程\n\n改过的步骤");
  await viewer(page).getByRole("button", { name: "保存" }).click();
  await expect(viewer(page).locator("[data-sop-rendered]")).toContainText("改过的步骤");
  await expect(page.locator('[data-sop="release"]')).toContainText("改过的步骤");

  await page.mouse.click(5, 5);
  await expect(viewer(page)).toHaveCount(0);
});

test("SOP: a declined confirmation sends nothing; an accepted one deletes a name holding a slash", async ({ page, standin }) => {
  await page.goto("/manage/sop");
  const questions: string[] = [];
  page.once("dialog", (dialog) => (questions.push(dialog.message()), void dialog.dismiss()));
  await page.getByRole("button", { name: "删除 值班手册" }).click();
  await expect.poll(() => questions).toEqual(["确定删除 SOP「值班手册」？此操作不可撤销。"]);
  expect(await requestsTo(standin, "DELETE", "/api/sops/ops%2Foncall")).toBe(0);

  page.once("dialog", (dialog) => void dialog.accept());
  await page.locator('[data-sop="ops/oncall"]').click();
  await viewer(page).getByRole("button", { name: "删除" }).click();
  await expect(viewer(page)).toHaveCount(0);
  await expect(page.locator("[data-sop]")).toHaveCount(2);
});

test("SOP: a failed save keeps the text and shows the error; a failed list shows the banner", async ({ page, standin }) => {
  await page.goto("/manage/sop");
  await page.locator('[data-sop="code-review"]').getByRole("button", { name: "Open" }).click();
  await viewer(page).getByRole("button", { name: "编辑" }).click();
  await viewer(page).getByLabel("SOP 内容").fill("新内容");
  await standin.script({ route: "/api/sops/{name}", method: "PUT", status: 409 });
  await viewer(page).getByRole("button", { name: "保存" }).click();
  await expect(viewer(page).getByRole("alert")).toHaveText("保存失败：Error: 409 Conflict");
  await expect(viewer(page).getByLabel("SOP 内容")).toHaveValue("新内容");
  await viewer(page).getByRole("button", { name: "关闭" }).click();

  await standin.script({ route: "/api/sops", method: "GET", status: 500, body: "<html>" });
  await page.reload();
  await expect(page.getByRole("alert")).toHaveText("Error: 500 Internal Server Error");
});
