import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { openChat } from "./chat-helpers";

const memoryButton = (page: Page) => page.getByRole("button", { name: "记忆", exact: true });
const dialog = (page: Page) => page.getByRole("dialog", { name: "记忆" });
const editor = (page: Page) => dialog(page).getByRole("textbox", { name: "工作记忆" });
const tab = (page: Page, name: string) => dialog(page).getByRole("tab", { name });

async function openMemory(page: Page, path = "/c/t-plan"): Promise<void> {
  await openChat(page, path);
  await memoryButton(page).click();
  await expect(dialog(page)).toBeVisible();
}

test("the dialog opens on the working memory, keeps unsaved edits open, saves with Ctrl+S and gives focus back", async ({ page, standin }) => {
  await openMemory(page);
  await expect(tab(page, "L1 工作记忆")).toHaveAttribute("aria-selected", "true");
  await expect(editor(page)).toBeFocused();
  await expect(editor(page)).toHaveValue(/迭代周期两周/);

  await editor(page).fill("【进展与结论】\n- <b>已排期</b>");
  await expect(dialog(page)).toContainText("未保存");
  await page.keyboard.press("Escape");
  await expect(dialog(page)).toBeVisible();
  await page.keyboard.press("Control+s");
  await expect(dialog(page)).toContainText("已保存");
  expect((await standin.log()).filter((e) => e.method === "PUT" && e.path === "/api/memory/working").map((e) => e.status)).toEqual([200]);

  await page.keyboard.press("Escape");
  await expect(dialog(page)).toHaveCount(0);
  await expect(memoryButton(page)).toBeFocused();

  await memoryButton(page).click();
  await expect(editor(page)).toHaveValue("【进展与结论】\n- <b>已排期</b>");
});

test("the counter warns above 90 % and a longer text is still saved; a failed save keeps the text", async ({ page, standin }) => {
  await openMemory(page);
  const counter = dialog(page).locator("[data-memory-counter]");
  await editor(page).fill("记".repeat(3_700));
  await expect(counter).toHaveText("3,700 / 4,000");
  await expect(counter).toHaveAttribute("data-memory-counter", "warning");

  await standin.script({ route: "/api/memory/working", method: "PUT", status: 500, body: { detail: "写入失败" }, times: 1 });
  await editor(page).fill("记".repeat(5_000));
  await dialog(page).getByRole("button", { name: "保存", exact: true }).click();
  await expect(dialog(page).getByRole("alert")).toHaveText("写入失败");
  await expect(editor(page)).toHaveValue("记".repeat(5_000));
  await dialog(page).getByRole("button", { name: "保存", exact: true }).click();
  await expect(dialog(page)).toContainText("已保存");
  await expect(counter).toHaveText("5,000 / 4,000");
});

test("tabs move with the arrow keys, Home and End; the task list shows its markers", async ({ page }) => {
  await openMemory(page);
  // The dialog puts the focus into the editor a moment after it opens; move on from there.
  await expect(editor(page)).toBeFocused();
  await tab(page, "L1 工作记忆").focus();
  await expect(tab(page, "L1 工作记忆")).toBeFocused();
  await page.keyboard.press("ArrowLeft");
  await expect(tab(page, "L2 长期记忆")).toBeFocused();
  await page.keyboard.press("ArrowLeft");
  await expect(tab(page, "任务清单")).toHaveAttribute("aria-selected", "true");
  await expect(dialog(page).getByRole("tabpanel")).toContainText("[x] 整理候选需求");
  await expect(dialog(page).getByRole("tabpanel")).toContainText("[~] 评估工作量");
  await expect(dialog(page).getByRole("tabpanel")).toContainText("[ ] 排定优先级");
  await expect(dialog(page).getByRole("tabpanel")).toContainText("[-] 邀请外部评审");
  await page.keyboard.press("Home");
  await expect(tab(page, "L2 长期记忆")).toHaveAttribute("aria-selected", "true");
  await page.keyboard.press("End");
  await expect(tab(page, "任务清单")).toBeFocused();
  await page.keyboard.press("ArrowRight");
  await expect(tab(page, "L2 长期记忆")).toHaveAttribute("aria-selected", "true");
});

test("long-term memories: the first is selected, search filters, markup stays text, delete asks first", async ({ page, standin }) => {
  await openMemory(page);
  await tab(page, "L2 长期记忆").click();
  const list = dialog(page).getByRole("list", { name: "长期记忆" });
  const detail = dialog(page).locator("[data-memory-detail]");
  await expect(detail.getByRole("heading", { name: "包管理器" })).toBeVisible();
  await expect(detail).toContainText("安装依赖一律用 pnpm。");
  await expect(dialog(page)).toContainText("5 条记忆");

  await dialog(page).getByLabel("搜索长期记忆").fill("MISC");
  await expect(dialog(page)).toContainText("1 条记忆");
  await list.getByRole("button").first().click();
  await expect(detail.getByRole("heading", { name: "<b>标记</b>" })).toBeVisible();
  await expect(detail).toContainText("<script>alert(1)</script>");
  await dialog(page).getByLabel("搜索长期记忆").fill("没有这种");
  await expect(dialog(page)).toContainText("没有匹配的记忆");
  await dialog(page).getByLabel("搜索长期记忆").fill("");

  await list.getByRole("button", { name: /包管理器/ }).click();
  page.once("dialog", (confirm) => void confirm.dismiss());
  await detail.getByRole("button", { name: "删除" }).click();
  await expect(list.getByRole("button", { name: /包管理器/ })).toBeVisible();
  page.once("dialog", (confirm) => {
    expect(confirm.message()).toBe("确定删除记忆「包管理器」？此操作不可撤销。");
    void confirm.accept();
  });
  await detail.getByRole("button", { name: "删除" }).click();
  await expect(list.getByRole("button", { name: /包管理器/ })).toHaveCount(0);
  await expect(detail.getByRole("heading", { name: "称呼" })).toBeVisible();
  expect((await standin.log()).filter((e) => e.method === "DELETE").map((e) => e.path)).toEqual(["/api/memories/mem-pnpm"]);
});

test("on a narrow window the list fills the dialog and a memory opens in its place", async ({ page }) => {
  await page.setViewportSize({ width: 500, height: 700 });
  await openMemory(page);
  await tab(page, "L2 长期记忆").click();
  const detail = dialog(page).locator("[data-memory-detail]");
  await expect(dialog(page)).toContainText("5 条记忆");
  await expect(detail).toHaveCount(0);
  await dialog(page).getByRole("button", { name: /称呼/ }).click();
  await expect(detail.getByRole("heading", { name: "称呼" })).toBeVisible();
  await expect(dialog(page).getByLabel("搜索长期记忆")).toHaveCount(0);
  await detail.getByRole("button", { name: "← 记忆列表" }).click();
  await expect(dialog(page).getByLabel("搜索长期记忆")).toBeVisible();
});
