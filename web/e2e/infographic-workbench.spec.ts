// The infographic editor in a Workbench tab, opened from the answer that shows the file inline.
import type { APIRequestContext, Page } from "@playwright/test";
import { finishedAnswers, openNewConversation, send } from "./chat-helpers";
import { expect, test } from "./fixtures";
import { PLAN, planSource, readFile, writeFile } from "./infographic-helpers";

const DEEP_SEA = "#001219 #005f73 #0a9396 #94d2bd #ee9b00 #ca6702 #bb3e03 #ae2012 #9b2226";

const workbench = (page: Page) => page.getByRole("region", { name: "工作台" });
const editor = (page: Page) => workbench(page).locator(`[data-infographic="${PLAN}"]`);
const drawn = (page: Page) => editor(page).frameLocator("iframe").locator("svg text");

/** Writes the plan, has the agent show it inline, and opens it with the tool bar's 编辑. */
async function openFromAnswer(page: Page): Promise<void> {
  const inline = finishedAnswers(page).locator(`[data-infographic="${PLAN}"]`);
  await expect(inline.frameLocator("iframe").locator("svg text").first()).toBeVisible();
  await inline.locator("iframe").hover();
  await inline.getByRole("toolbar", { name: "信息图工具" }).getByRole("button", { name: "编辑", exact: true }).click();
  await expect(workbench(page).getByRole("tab", { name: "plan.infographic" })).toHaveAttribute("aria-selected", "true");
}

async function startEditor(page: Page, request: APIRequestContext, standinUrl: string, ...items: string[]): Promise<void> {
  await page.clock.install();
  await writeFile(request, standinUrl, PLAN, planSource(...items));
  await openNewConversation(page);
  await send(page, "#infographic");
  await openFromAnswer(page);
  await expect(drawn(page)).toContainText(items);
  // From here on time moves only when the test says so.
  await page.clock.pauseAt((await page.evaluate(() => Date.now())) + 1_000);
}

/** Writes of the page wait until released; their texts are kept in order. */
async function holdWrites(page: Page) {
  let release = () => {};
  const held = new Promise<void>((resolve) => (release = resolve));
  const writes: string[] = [];
  await page.route("**/api/fs/write", async (route) => {
    writes.push(JSON.parse(route.request().postData() ?? "{}").content);
    await held;
    await route.continue();
  });
  return { writes, release };
}

/** Chooses `option` of `chooser`; a grouped chooser shows the option's `group` first. */
async function choose(page: Page, chooser: string, option: string, group?: string): Promise<void> {
  await editor(page).getByRole("button", { name: chooser }).click();
  if (group) await page.getByRole("menu").getByRole("button", { name: group }).click();
  await page.getByRole("menu").getByRole("menuitem", { name: option }).click();
}

test("the choosers rewrite the source, which is saved 700 ms later, showing 未保存 and then 保存中", async ({ page, request, standin }) => {
  await startEditor(page, request, standin.url, "设计", "开发");
  await expect(editor(page).getByRole("button", { name: "切换信息图模板" })).toContainText("row simple");
  const { writes, release } = await holdWrites(page);

  await choose(page, "切换信息图模板", "bar simple", "图表");
  await choose(page, "切换信息图主题", "深色");
  await choose(page, "切换信息图配色", "深海");
  await expect(editor(page).getByText("未保存", { exact: true })).toBeVisible();
  await expect(workbench(page).getByRole("tab", { name: "plan.infographic" }).getByLabel("未保存")).toBeVisible();
  await page.clock.runFor(690);
  expect(writes).toEqual([]);
  await page.clock.runFor(10);
  await expect(editor(page).getByText("保存中", { exact: true }).first()).toBeVisible();
  const rewritten = planSource("设计", "开发")
    .replace("infographic list-row-simple\n", `infographic chart-bar-simple\ntheme dark\n  palette ${DEEP_SEA}\n`);
  expect(writes).toEqual([rewritten]);

  release();
  await expect(editor(page).getByText("保存中", { exact: true })).toHaveCount(0);
  await expect(editor(page).getByText("未保存", { exact: true })).toHaveCount(0);
  await expect(workbench(page).getByRole("tab", { name: "plan.infographic" }).getByLabel("未保存")).toHaveCount(0);
  expect(await readFile(request, standin.url, PLAN)).toBe(rewritten);
  await expect(editor(page).getByRole("button", { name: "切换信息图配色" })).toContainText("深海");
});

test("a canvas edit outlives its closed tab as a draft, and saves queue behind the write made on closing", async ({ page, request, standin }) => {
  await startEditor(page, request, standin.url, "设计", "开发");
  const { writes, release } = await holdWrites(page);
  const canvas = editor(page).frameLocator("iframe");
  await canvas.locator("text[data-path='items.1.label']").dblclick();
  await canvas.getByRole("textbox", { name: "编辑文字" }).fill("研发");
  await canvas.getByRole("textbox", { name: "编辑文字" }).press("Enter");
  await expect(editor(page).getByText("未保存", { exact: true })).toBeVisible();
  await page.clock.runFor(120);
  expect(writes).toEqual([]);

  // Closing the tab writes the edit; that write is slow.
  await workbench(page).locator(`[data-tab-path="${PLAN}"]`).getByTitle("关闭").click();
  await expect(editor(page)).toHaveCount(0);
  await expect.poll(() => writes.length).toBe(1);
  expect(writes[0]).toContain("    - label 研发\n");

  // Opened again from the file tree meanwhile, the tab shows the draft, still unsaved.
  await workbench(page).getByRole("button", { name: "打开目录树" }).click();
  await workbench(page).locator(`[data-file-tree] [data-tree-path="${PLAN}"]`).click();
  await expect(workbench(page).getByRole("tab", { name: "plan.infographic" })).toHaveAttribute("aria-selected", "true");
  await expect(editor(page).getByText("未保存", { exact: true })).toBeVisible();
  await expect(drawn(page)).toContainText(["设计", "研发"]);
  expect(await readFile(request, standin.url, PLAN)).toBe(planSource("设计", "开发"));

  // 立即保存编辑 waits for the write before it.
  await editor(page).getByRole("button", { name: "保存编辑" }).click();
  await expect(editor(page).getByText("保存中", { exact: true }).first()).toBeVisible();
  expect(writes).toHaveLength(1);
  release();
  await expect.poll(() => writes.length).toBe(2);
  expect(writes[1]).toBe(writes[0]);
  await expect(editor(page).getByText("未保存", { exact: true })).toHaveCount(0);
  await expect(editor(page).getByText("保存中", { exact: true })).toHaveCount(0);
  expect(await readFile(request, standin.url, PLAN)).toBe(writes[0]);
});
