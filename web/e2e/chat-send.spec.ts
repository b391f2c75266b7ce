import { expect, test } from "./fixtures";
import { answers, composer, endHeldAnswer, finishedAnswers, openNewConversation, send, threadOf, userBubbles } from "./chat-helpers";
import { requestsTo } from "./frame-helpers";
import { holdRoute } from "./held-routes";

test("the first message creates the conversation, shows both bubbles at once and streams the answer", async ({ page }) => {
  await openNewConversation(page);
  const creating = await holdRoute(page, "/api/threads", "POST");
  await send(page, "写一份会议纪要");
  await creating.asked;
  // Both bubbles stand while the conversation is still being made.
  await expect(userBubbles(page)).toHaveText(["写一份会议纪要"]);
  await expect(answers(page)).toHaveCount(1);
  await expect(page.locator("[data-thinking-indicator]")).toBeVisible();
  creating.release();
  await expect(finishedAnswers(page)).toHaveCount(1);
  const answer = answers(page).first();
  await expect(answer.locator("table")).toContainText("需求梳理");
  await answer.locator("[data-processed-header]").click();
  await expect(answer.locator("[data-turn-group]").first()).toBeAttached();
  await expect(answer.getByRole("button", { name: "打开 notes.md", exact: true })).toBeVisible();
  await expect(answer.getByRole("img", { name: "Mermaid 图表" })).toBeVisible();
  await expect(answer.locator(".katex").first()).toBeVisible();
  await expect(page.locator("[data-sidebar]")).toContainText("写一份会议纪要");
  await expect(page).toHaveURL(/\/c\/t-\d+$/);
});

for (const [name, answer] of [
  ["an error answer", { status: 500 }],
  ["a record without an id", { status: 200, body: { title: "会失败的第一句", bound_skill: "", work_dir: "", parent_id: null } }],
] as const) {
  test(`a conversation creation that gets ${name} sends nothing, removes both bubbles and gives the text back`, async ({ page, standin }) => {
    await openNewConversation(page);
    await standin.script({ route: "/api/threads", method: "POST", times: 1, ...answer });
    await send(page, "会失败的第一句");
    await expect(composer(page)).toHaveText("会失败的第一句");
    await expect(page.getByText("发送失败，内容已恢复，请重试")).toBeVisible();
    await expect(userBubbles(page)).toHaveCount(0);
    await expect(answers(page)).toHaveCount(0);
    await expect(page).toHaveURL(/\/$/);
    expect(await requestsTo(standin, "POST", "/api/chat")).toBe(0);
  });
}

test("a busy conversation (409) is cancelled and the message sent once more", async ({ page, standin }) => {
  await openNewConversation(page);
  await standin.script({ route: "/api/chat", method: "POST", status: 409, body: { detail: "该对话正在运行" }, times: 1 });
  await send(page, "#quick 再试一次");
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect(answers(page).first()).toContainText("好的。");
  const log = await standin.log();
  const chats = log.filter((entry) => entry.path === "/api/chat").map((entry) => entry.status);
  expect(chats).toEqual([409, 200]);
  expect(log.some((entry) => /^\/api\/threads\/[^/]+\/cancel$/.test(entry.path))).toBe(true);
});

test("a refused send with a detail list shows the joined details as an error step", async ({ page, standin }) => {
  await openNewConversation(page);
  await standin.script({
    route: "/api/chat",
    method: "POST",
    status: 422,
    body: { detail: [{ msg: "消息过长" }, { msg: "" }, { msg: "附件无效" }] },
    times: 1,
  });
  await send(page, "太长的消息");
  await answers(page).first().locator("[data-processed-header]").click();
  await expect(answers(page).first()).toContainText("发送失败（HTTP 422）：消息过长；附件无效");
  await expect(answers(page).first().locator('[data-step-state="error"]')).toBeAttached();
});

test("a message typed during an answer waits in the queue and goes out after a clean end", async ({ page, standin }) => {
  await openNewConversation(page);
  await send(page, "#hold 先慢慢写");
  await expect(page.getByRole("button", { name: "停止生成" })).toBeVisible();
  await send(page, "#quick 排队的消息");
  await expect(page.getByRole("list", { name: "排队中的消息" })).toContainText("#quick 排队的消息");
  await expect(userBubbles(page)).toHaveCount(1);
  await expect(page).toHaveURL(/\/c\/t-\d+$/);
  await endHeldAnswer(standin, threadOf(page));
  await expect(userBubbles(page)).toHaveCount(2);
  await expect(page.getByRole("list", { name: "排队中的消息" })).toHaveCount(0);
  await expect(finishedAnswers(page)).toHaveCount(2);
  await expect(answers(page).nth(1)).toContainText("好的。");
});

test("a stopped answer keeps the queue", async ({ page }) => {
  await page.clock.install();
  await openNewConversation(page);
  await send(page, "#hold 停下来");
  await expect(page.getByRole("button", { name: "停止生成" })).toBeVisible();
  await send(page, "#quick 不该自动发出");
  await page.getByRole("button", { name: "停止生成" }).click();
  await expect(finishedAnswers(page)).toHaveCount(1);
  // Well past the status polls a clean end would start (6 × 500 ms).
  await page.clock.runFor(3_500);
  await expect(page.getByRole("list", { name: "排队中的消息" })).toContainText("#quick 不该自动发出");
  await expect(userBubbles(page)).toHaveCount(1);
});

test("skill directives in a sent message show the skill's own icon, named by its name or else its label", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "用 :skill[演示文稿]{name=pptx} 和 :skill[纪要] 整理");
  const skills = userBubbles(page).first().locator('[data-directive="skill"]');
  await expect(skills).toHaveText(["演示文稿", "纪要"]);
  await expect(skills.nth(0).locator("[data-skill-icon]")).toHaveAttribute("data-skill-icon", "PPT");
  await expect(skills.nth(1).locator("[data-skill-icon]")).toHaveAttribute("data-skill-icon", "纪要");
});

test("the usage tooltip of a short answer stands whole above its ring, beyond the answer", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#ask 问我");
  await page.getByRole("button", { name: "表格" }).click();
  await expect(finishedAnswers(page)).toHaveCount(1);
  const answer = answers(page).first();
  await answer.getByLabel(/^上下文占用/).hover();
  const tooltip = page.getByRole("tooltip");
  await expect(tooltip).toContainText("本条消费");
  const tip = (await tooltip.boundingBox())!;
  expect(tip.y).toBeLessThan((await answer.boundingBox())!.y);
  // What the pointer finds at the tooltip's top edge is the tooltip: the answer clips nothing of it.
  const point = { x: tip.x + tip.width / 2, y: tip.y + 3 };
  expect(await page.evaluate(({ x, y }) => document.elementFromPoint(x, y)?.closest('[role="tooltip"]') !== null, point)).toBe(true);
});
