// The shared drop-down choice, driven in the component harness.
import type { Locator, Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import type { HarnessSelectProps } from "./harnessApi";

async function renderSelect(page: Page, harnessUrl: string, props: HarnessSelectProps): Promise<void> {
  await page.goto(harnessUrl);
  await page.evaluate((p) => window.harness.renderSelect(p), props);
}

/** The choice in the body of an open modal dialog. */
async function renderSelectInDialog(page: Page, harnessUrl: string, props: HarnessSelectProps): Promise<void> {
  await page.goto(harnessUrl);
  await page.evaluate((p) => window.harness.renderDialog({ select: p }), props);
  await page.getByRole("button", { name: "打开" }).click();
  await expect(page.getByRole("dialog", { name: "删除项目" })).toBeVisible();
}

const menu = (page: Page) => page.getByRole("menu");
const rows = (page: Page) => menu(page).getByRole("menuitem").filter({ hasNotText: "显示更多" });
const searchBox = (page: Page) => page.getByRole("textbox", { name: "搜索" });

const numbered = Array.from({ length: 200 }, (_, i) => ({ value: `opt-${i + 1}`, label: `选项 ${i + 1}` }));
const fruits = [
  { value: "apple", label: "苹果", group: "水果" },
  { value: "pear", label: "梨", group: "水果" },
  { value: "carrot", label: "胡萝卜", group: "蔬菜" },
  { value: "cabbage", label: "白菜", group: "蔬菜" },
];

test("200 options with pageSize 80: 80 rows, then 80 more, with the count left", async ({ page, harnessUrl }) => {
  await renderSelect(page, harnessUrl, { value: "", options: numbered, searchable: true, pageSize: 80, "aria-label": "编号" });
  await page.getByRole("button", { name: "编号" }).click();

  await expect(rows(page)).toHaveCount(80);
  await menu(page).getByRole("menuitem", { name: "显示更多（剩余 120）" }).click();
  await expect(rows(page)).toHaveCount(160);
  await expect(menu(page).getByRole("menuitem", { name: "显示更多（剩余 40）" })).toBeVisible();
});

test("a letter typed on an option goes into the search box and filters; the count starts again", async ({ page, harnessUrl }) => {
  await renderSelect(page, harnessUrl, { value: "", options: numbered, searchable: true, pageSize: 80, "aria-label": "编号" });
  await page.getByRole("button", { name: "编号" }).click();
  await expect(searchBox(page)).toBeFocused();

  await page.keyboard.press("ArrowDown");
  await expect(rows(page).first()).toBeFocused();
  await page.keyboard.press("7");
  await expect(searchBox(page)).toBeFocused();
  await expect(searchBox(page)).toHaveValue("7");
  const expected = numbered.filter((o) => o.label.includes("7")).length;
  await expect(rows(page)).toHaveCount(expected);
  await expect(menu(page).getByText(/显示更多/)).toHaveCount(0);

  await page.keyboard.type("0");
  await expect(rows(page)).toHaveText(["选项 70", "选项 170"]);
});

const places = [
  ["on the page", renderSelect],
  ["inside a dialog", renderSelectInDialog],
] as const;
const openings = [
  ["a click", (button: Locator) => button.click()],
  ["Enter", (button: Locator) => button.press("Enter")],
  ["ArrowDown", (button: Locator) => button.press("ArrowDown")],
] as const;

for (const [where, render] of places) {
  for (const [how, open] of openings) {
    test(`${where}, a menu opened by ${how} puts the focus in its search box`, async ({ page, harnessUrl }) => {
      await render(page, harnessUrl, { value: "", options: numbered, searchable: true, "aria-label": "编号" });
      const button = page.getByRole("button", { name: "编号" });
      await open(button);
      await expect(searchBox(page)).toBeFocused();
      await page.keyboard.type("19");
      await expect(searchBox(page)).toHaveValue("19");
      await expect(rows(page)).toHaveCount(12);

      // Escape clears the search, then closes the menu alone and gives the focus back to the button.
      await page.keyboard.press("Escape");
      await page.keyboard.press("Escape");
      await expect(menu(page)).toBeHidden();
      await expect(button).toBeFocused();
    });
  }
}

test("Escape clears a search first, then closes the menu", async ({ page, harnessUrl }) => {
  await renderSelect(page, harnessUrl, { value: "", options: numbered, searchable: true, "aria-label": "编号" });
  await page.getByRole("button", { name: "编号" }).click();
  await page.keyboard.type("19");
  await expect(rows(page)).toHaveText(["选项 19", "选项 119", "选项 190", "选项 191", "选项 192", "选项 193", "选项 194", "选项 195", "选项 196", "选项 197", "选项 198", "选项 199"]);

  await page.keyboard.press("Escape");
  await expect(menu(page)).toBeVisible();
  await expect(searchBox(page)).toHaveValue("");
  await expect(rows(page)).toHaveCount(200);
  await page.keyboard.press("Escape");
  await expect(menu(page)).toBeHidden();
});

test("with the choice in the second group, a search without match there names it; 全部 searches both", async ({ page, harnessUrl }) => {
  await renderSelect(page, harnessUrl, { value: "carrot", options: fruits, searchable: true, "aria-label": "食材" });
  await page.getByRole("button", { name: "食材" }).click();

  const chips = menu(page).getByRole("button");
  await expect(chips).toHaveText(["全部", "水果", "蔬菜"]);
  await expect(menu(page).getByRole("button", { name: "蔬菜" })).toHaveAttribute("aria-pressed", "true");
  await expect(rows(page)).toHaveText(["胡萝卜", "白菜"]);

  await page.keyboard.type("苹果");
  await expect(menu(page).getByText("「蔬菜」中无匹配，可换类型或搜全部")).toBeVisible();
  await menu(page).getByRole("button", { name: "全部" }).click();
  await expect(rows(page)).toHaveText(["苹果"]);
  await expect(menu(page).getByText("水果", { exact: true }).last()).toBeVisible();
});

test("choosing calls back with the value, closes the menu and shows the new choice with its tooltip", async ({ page, harnessUrl }) => {
  await renderSelect(page, harnessUrl, { value: "nothing", options: fruits, "aria-label": "食材" });
  const button = page.getByRole("button", { name: "食材" });
  await expect(button).toHaveText("请选择");
  await expect(button).toHaveAttribute("title", "请选择");
  await expect(button.getByText("请选择")).toHaveClass(/text-ink-4/);

  await button.click();
  // Without search every group is shown under its heading.
  await expect(menu(page)).toContainText("水果苹果梨蔬菜胡萝卜白菜");
  await rows(page).filter({ hasText: "白菜" }).click();
  await expect(menu(page)).toBeHidden();
  expect(await page.evaluate(() => window.harness.chosen)).toEqual(["cabbage"]);
  await expect(button).toHaveText("白菜");
  await expect(button).toHaveAttribute("title", "蔬菜 · 白菜");
});

test("a disabled option cannot be chosen", async ({ page, harnessUrl }) => {
  await renderSelect(page, harnessUrl, {
    value: "apple",
    options: [...fruits.slice(0, 1), { value: "pear", label: "梨", disabled: true }],
    "aria-label": "食材",
  });
  await page.getByRole("button", { name: "食材" }).click();
  await rows(page).filter({ hasText: "梨" }).click({ force: true });
  await expect(menu(page)).toBeVisible();
  expect(await page.evaluate(() => window.harness.chosen)).toEqual([]);
});
