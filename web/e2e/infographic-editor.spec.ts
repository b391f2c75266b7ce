import type { Page } from "@playwright/test";
import { expect, test } from "./infographic-fixtures";
import { drawnTexts, mountInfographic, PLAN, planSource, readFile, rendererFrame, writeFile } from "./infographic-helpers";

const DEEP_SEA = "#001219 #005f73 #0a9396 #94d2bd #ee9b00 #ca6702 #bb3e03 #ae2012 #9b2226";

async function choose(page: Page, chooser: string, option: string): Promise<void> {
  await page.getByRole("button", { name: chooser }).click();
  await page.getByRole("menu").getByRole("menuitem", { name: option }).click();
}

async function openEditor(page: Page, url: string) {
  await mountInfographic(page, url, { path: PLAN, workbench: true });
  const frame = await rendererFrame(page);
  await expect.poll(() => drawnTexts(frame)).toContain("设计");
  return frame;
}

test("a palette change is saved 700 ms later, showing 未保存 and then 保存中", async ({ page, request, standin, infographicUrl }) => {
  const start = new Date("2026-03-21T10:00:00+08:00");
  await page.clock.install({ time: start });
  await page.clock.pauseAt(new Date(start.getTime() + 1_000));
  await writeFile(request, standin.url, PLAN, planSource("设计", "开发"));
  await openEditor(page, infographicUrl);

  // The catalogue's templates are grouped and searchable (more than 12).
  await page.getByRole("button", { name: "切换信息图模板" }).click();
  await expect(page.getByRole("textbox", { name: "搜索模板" })).toBeVisible();
  await page.keyboard.press("Escape");

  let release = () => {};
  const held = new Promise<void>((resolve) => (release = resolve));
  const writes: string[] = [];
  await page.route("**/api/fs/write", async (route) => {
    writes.push(JSON.parse(route.request().postData() ?? "{}").content);
    await held;
    await route.continue();
  });
  await choose(page, "切换信息图配色", "深海");
  await expect(page.getByText("未保存")).toBeVisible();
  expect((await page.evaluate(() => window.infographicHarness.tabs())).dirtyPaths).toEqual({ [PLAN]: true });
  await page.clock.runFor(690);
  expect(writes).toEqual([]);
  await page.clock.runFor(20);
  await expect(page.getByText("保存中").first()).toBeVisible();
  expect(writes).toHaveLength(1);
  expect(writes[0]).toContain(`theme\n  palette ${DEEP_SEA}\ndata\n`);
  release();
  await expect(page.getByText("未保存")).toHaveCount(0);
  await expect(page.getByText("保存中")).toHaveCount(0);
  expect(await readFile(request, standin.url, PLAN)).toBe(writes[0]);
  expect(await page.evaluate(() => window.infographicHarness.tabs())).toMatchObject({ drafts: {}, dirtyPaths: {} });
  await expect(page.getByRole("button", { name: "切换信息图配色" })).toContainText("深海");
});

test("the template chooser opens on the chosen template's category, with a chip for every category", async ({ page, request, standin, infographicUrl }) => {
  await writeFile(request, standin.url, PLAN, planSource("设计"));
  await openEditor(page, infographicUrl);
  await page.getByRole("button", { name: "切换信息图模板" }).click();
  const menu = page.getByRole("menu");
  await expect(menu.getByRole("button")).toHaveText(["全部", "列表", "步骤", "时间线", "对比", "SWOT", "四象限", "层级", "关系", "图表", "词云"]);
  await expect(menu.getByRole("button", { name: "列表" })).toHaveAttribute("aria-pressed", "true");
  await expect(menu.getByRole("menuitem")).toHaveText(["column cards", "grid badges", "grid cards", "row simple"]);

  await page.keyboard.type("bar");
  await expect(menu.getByText("「列表」中无匹配，可换类型或搜全部")).toBeVisible();
  await menu.getByRole("button", { name: "全部" }).click();
  await expect(menu.getByRole("menuitem")).toHaveText(["bar simple"]);
  await menu.getByRole("button", { name: "词云" }).click();
  await expect(menu.getByText("「词云」中无匹配，可换类型或搜全部")).toBeVisible();
});

test("a text changed on the canvas is written into the data block, keeping its comments", async ({ page, request, standin, infographicUrl }) => {
  await writeFile(request, standin.url, PLAN, planSource("设计", "开发"));
  const frame = await openEditor(page, infographicUrl);
  await frame.locator("text[data-path='items.1.label']").dblclick();
  await frame.getByRole("textbox", { name: "编辑文字" }).fill("研发");
  await frame.getByRole("textbox", { name: "编辑文字" }).press("Enter");
  await expect(page.getByText("未保存")).toBeVisible();
  const expected = planSource("设计", "研发").replace("  title 发布计划\n  # 两个阶段\n", "  # 两个阶段\n  title 发布计划\n").replace("desc 研发的说明", "desc 开发的说明");
  await expect.poll(() => readFile(request, standin.url, PLAN)).toBe(expected);
  await expect(page.getByText("未保存")).toHaveCount(0);
});

test("a failed save leaves the edit unsaved; 立即保存编辑 writes it at once", async ({ page, request, standin, infographicUrl }) => {
  await writeFile(request, standin.url, PLAN, planSource("设计"));
  await openEditor(page, infographicUrl);
  await page.route("**/api/fs/write", (route) => route.fulfill({ status: 500, body: "{}" }), { times: 1 });
  await choose(page, "切换信息图主题", "深色");
  await expect(page.getByRole("alert")).toHaveText("保存编辑失败：500");
  await expect(page.getByText("未保存")).toBeVisible();
  await page.getByRole("button", { name: "保存编辑" }).click();
  await expect(page.getByText("未保存")).toHaveCount(0);
  await expect(page.getByRole("alert")).toHaveCount(0);
  expect(await readFile(request, standin.url, PLAN)).toContain("infographic list-row-simple\ntheme dark\ndata\n");
});

test("an unsaved edit stays a draft when leaving fails to write it; shown again it is dirty, and leaving writes it", async ({ page, request, standin, infographicUrl }) => {
  await writeFile(request, standin.url, PLAN, planSource("设计"));
  await openEditor(page, infographicUrl);
  // The automatic save and the write on leaving both fail.
  let refused = 0;
  await page.route("**/api/fs/write", (route) => (refused++, route.abort()), { times: 2 });
  await page.getByRole("button", { name: "切换信息图模板" }).click();
  await page.getByRole("menu").getByRole("button", { name: "图表" }).click();
  await page.getByRole("menu").getByRole("menuitem", { name: "bar simple" }).click();
  await expect(page.getByRole("alert")).toContainText("保存编辑失败");
  await page.evaluate(() => window.infographicHarness.unmount());
  await expect.poll(() => refused).toBe(2);
  expect(await page.evaluate(() => window.infographicHarness.tabs().dirtyPaths)).toEqual({ [PLAN]: true });
  expect(await readFile(request, standin.url, PLAN)).toBe(planSource("设计"));
  await mountInfographic(page, infographicUrl, { path: PLAN, workbench: true });
  await expect(page.getByText("未保存")).toBeVisible();
  await expect(page.getByRole("button", { name: "切换信息图模板" })).toContainText("bar simple");
  await page.evaluate(() => window.infographicHarness.unmount());
  await expect.poll(() => readFile(request, standin.url, PLAN)).toContain("infographic chart-bar-simple\n");
  await expect.poll(() => page.evaluate(() => window.infographicHarness.tabs().dirtyPaths)).toEqual({});
});
