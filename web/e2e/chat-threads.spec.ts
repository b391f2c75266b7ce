import { expect, test } from "./fixtures";
import { answers, composer, finishedAnswers, openChat, openNewConversation, seedConversation, send, userBubbles } from "./chat-helpers";
import { threadRow } from "./frame-helpers";
import { holdRoute } from "./held-routes";

test("leaving a conversation mid-answer and coming back rebuilds the whole answer from the replay", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#ask 我离开一下");
  await expect(page.locator("[data-question-card]")).toBeVisible();
  const thread = new URL(page.url()).pathname.split("/").pop()!;

  await threadRow(page, "t-sql").click();
  await expect(userBubbles(page)).toHaveCount(0);
  const reattached = page.waitForRequest((request) => request.url().endsWith(`/api/threads/${thread}/stream`));
  await threadRow(page, thread).click();
  await reattached;

  await expect(page.locator("[data-question-card]")).toBeVisible();
  await expect(answers(page)).toHaveCount(1);
  await expect(answers(page).first()).toContainText("开始之前想确认一件事。");
  await page.getByRole("button", { name: "表格" }).click();
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect(answers(page).first()).toContainText("好的，就用「表格」。");
  await answers(page).first().locator("[data-processed-header]").click();
  await expect(page.locator("[data-question-card]")).toContainText("已回复：表格");
});

test("a failed answer to the agent's question says so under the question", async ({ page, standin }) => {
  await openNewConversation(page);
  await send(page, "#ask 问我");
  await expect(page.locator("[data-question-card]")).toBeVisible();
  await standin.script({ route: "/api/reply", method: "POST", status: 500, times: 1 });
  await page.getByRole("button", { name: "要点列表" }).click();
  await expect(page.locator("[data-question-card]")).toContainText("回复发送失败，请重试");
  await page.getByRole("button", { name: "要点列表" }).click();
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect(answers(page).first()).toContainText("好的，就用「要点列表」。");
});

test("older messages come in steps: the window first, then a page from the server", async ({ page, standin }) => {
  const thread = await seedConversation(standin, "很长的对话", 20);
  await openChat(page, `/c/${thread}`);
  await expect(userBubbles(page)).toHaveCount(6);
  // How many messages the transcript holds; those far from the view are not drawn.
  const held = page.locator("[data-message-rows]");
  await expect(held).toHaveAttribute("data-message-rows", "12");
  const pagesAsked = async () => (await standin.log()).filter((e) => e.path === `/api/threads/${thread}/messages`).length;
  expect(await pagesAsked()).toBe(1);

  await page.getByRole("button", { name: "加载更早的 12 条消息" }).click();
  await expect(held).toHaveAttribute("data-message-rows", "24");
  expect(await pagesAsked()).toBe(1);

  await page.getByRole("button", { name: "加载更早的 16 条消息" }).click();
  await expect(held).toHaveAttribute("data-message-rows", "40");
  expect(await pagesAsked()).toBe(2);
  await page.locator("[data-transcript]").evaluate((box) => (box.scrollTop = 0));
  await expect(userBubbles(page).first()).toHaveText("#quick 第 1 问");
  await expect(page.getByRole("button", { name: /加载更早的/ })).toHaveCount(0);
  await expect(page.getByText("40 条消息")).toBeVisible();
});

test("a conversation that fails to load offers a retry", async ({ page, standin }) => {
  const thread = await seedConversation(standin, "加载失败", 1);
  await standin.script({ route: `/api/threads/${thread}/messages`, method: "GET", status: 500, times: 1 });
  await openChat(page, `/c/${thread}`);
  await expect(page.getByText("对话加载失败")).toBeVisible();
  await page.getByRole("button", { name: "重试" }).click();
  await expect(userBubbles(page)).toHaveText(["#quick 第 1 问"]);
  await expect(answers(page).first()).toContainText("好的。");
});

test("text typed before the address's conversation opens stays in the composer and goes to that conversation", async ({ page }) => {
  const list = await holdRoute(page, "/api/threads");
  await page.goto("/c/t-plan");
  await composer(page).fill("先写下的想法");
  list.release();
  await expect(page.getByText("整理候选需求")).toBeVisible();
  await expect(composer(page)).toHaveText("先写下的想法");

  // It is that conversation's draft, not the new conversation's.
  await page.getByRole("button", { name: "新建对话" }).click();
  await expect(composer(page)).toHaveText("");
  await threadRow(page, "t-plan").click();
  await expect(composer(page)).toHaveText("先写下的想法");
});

test("a message sent before the address's conversation opens goes to that conversation", async ({ page, standin }) => {
  const list = await holdRoute(page, "/api/threads");
  await page.goto("/c/t-plan");
  await send(page, "#quick 早到的消息");
  list.release();
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect(userBubbles(page)).toHaveText(["#quick 早到的消息"]);
  await expect(page).toHaveURL(/\/c\/t-plan$/);
  const sent = (await standin.log()).filter((e) => e.method === "POST" && (e.path === "/api/chat" || e.path === "/api/threads"));
  expect(sent.map((e) => e.path)).toEqual(["/api/chat"]);
});
