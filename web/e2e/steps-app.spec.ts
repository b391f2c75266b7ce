// Tool steps in the chat view, from the stand-in agent's scripted tool calls.
import { answers, finishedAnswers, openNewConversation, send } from "./chat-helpers";
import { expect, test } from "./fixtures";

test("every kind of step of the tool tour is drawn as its line", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#tools");
  await expect(finishedAnswers(page)).toHaveCount(1);
  const answer = answers(page).first();
  const header = answer.getByRole("button", { name: /^已处理/ });
  await expect(header).toContainText("3 Turns");
  await header.click();
  for (const text of ["list_dir", "PDF 工具箱 技能", "发版流程 SOP", "已编辑", "运行失败", "失败原因 测试失败：1 个用例未通过", "已压缩上下文"]) {
    await expect(answer).toContainText(text);
  }
  await answer.getByRole("button", { name: /已运行\s*npm run build/ }).click();
  await expect(answer.getByText("已隐藏前 30 行")).toBeVisible();
});

test("a 30-line file diff collapses and expands in the chat", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#diff-long");
  await expect(finishedAnswers(page)).toHaveCount(1);
  await answers(page).first().getByRole("button", { name: /^已处理/ }).click();
  await answers(page).first().getByRole("button", { name: /已编辑\s*lines\.ts/ }).click();
  await expect(page.getByRole("button", { name: "展开完整 diff" })).toBeVisible();
  await page.getByRole("button", { name: "展开完整 diff" }).click();
  await expect(page.getByRole("button", { name: "收起 diff" })).toBeVisible();
});

test("前往 LLM 设置 opens the provider page", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#no-provider");
  await expect(page.getByRole("alert").filter({ hasText: "尚未配置 LLM" })).toBeVisible();
  await page.getByRole("button", { name: "前往 LLM 设置" }).click();
  await expect(page).toHaveURL(/\/manage\/llm$/);
});
