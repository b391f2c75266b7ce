import { expect, test } from "./fixtures";
import { finishedAnswers, openChat, send } from "./chat-helpers";

test("the task list shows its count and markers, follows a run, and toggles from its header", async ({ page }) => {
  await openChat(page, "/c/t-plan");
  const list = page.getByRole("region", { name: "任务清单" });
  await expect(list).toContainText("1/4");
  await expect(list.locator('[data-todo-status="in_progress"] [data-todo-icon="paused"]')).toBeVisible();
  await expect(list.locator('[data-todo-status="cancelled"]')).toHaveClass(/opacity-50/);

  await send(page, "#goal-progress 继续");
  await expect(list).toContainText("撰写说明");
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect(list).toContainText("1/3");
  await expect(list.locator('[data-todo-status="in_progress"] [data-todo-icon="paused"]')).toBeVisible();

  const header = list.getByRole("button", { name: /任务清单/ });
  await header.click();
  await expect(header).toHaveAttribute("aria-expanded", "false");
  await expect(list.getByRole("listitem")).toHaveCount(0);
  await header.click();
  await expect(list.getByRole("listitem")).toHaveCount(3);
});
