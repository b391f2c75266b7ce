import { expect, test } from "./fixtures";
import { api, composer, endHeldAnswer, finishedAnswers, openChat, openNewConversation, send, userBubbles } from "./chat-helpers";
import { threadRow } from "./frame-helpers";
import { watchStates } from "./passingStates";
import { goalBadge, goalPuts, goalViewer, putGoal, runClock } from "./goal-helpers";

const START = "开始执行目标：「整理迭代计划」。请对照成功标准逐条推进；完成后用 goal_update 附上可验证证据。";

test("a goal is set with /goal, run, paused, resumed and cleared", async ({ page, standin }) => {
  await openChat(page, "/c/t-plan");
  await send(page, "/goal 整理迭代计划\n验收：排期表已发出\n约束：不加人");
  await expect(goalViewer(page).getByRole("heading", { name: "整理迭代计划" })).toBeVisible();
  await expect(goalBadge(page)).toHaveText("草稿");
  await expect(goalViewer(page)).toContainText("约束：约束：不加人");
  await expect(goalViewer(page)).toContainText("验收：排期表已发出");
  await expect(goalViewer(page).getByRole("heading", { name: "成功标准 0/1" })).toBeVisible();
  await expect(userBubbles(page)).toHaveText(["整理迭代计划\n验收：排期表已发出\n约束：不加人"]);
  await expect(finishedAnswers(page)).toHaveCount(1);

  const clockTitles = await watchStates(page, "[data-run-clock]", "title");
  await goalViewer(page).getByRole("button", { name: "运行目标" }).click();
  await expect(goalBadge(page)).toHaveText("进行中");
  await expect(userBubbles(page).last()).toHaveText(START);
  await expect.poll(clockTitles).toContain("本次运行已耗时");
  await expect(finishedAnswers(page)).toHaveCount(2);
  await expect(runClock(page)).toHaveAttribute("title", "本次运行总耗时");
  await expect(goalViewer(page).getByRole("button", { name: "运行目标" })).toHaveCount(0);

  await putGoal(standin, "t-plan", { title: "整理迭代计划", status: "paused" });
  await threadRow(page, "t-sql").click();
  await expect(page).toHaveURL(/\/c\/t-sql$/);
  // Back through the history: the planning conversation's row may sit in a folded day group.
  await page.goBack();
  await expect(page).toHaveURL(/\/c\/t-plan$/);
  await expect(goalBadge(page)).toHaveText("已暂停");
  await expect(page.locator("[data-todo-badge]")).toHaveText("已暂停");
  await goalViewer(page).getByRole("button", { name: "继续运行" }).click();
  await expect(goalBadge(page)).toHaveText("进行中");
  // The third answer is in: the transcript holds six messages, drawing those near its view.
  await expect(page.locator("[data-message-rows]")).toHaveAttribute("data-message-rows", "6");
  await expect(page.locator('[data-message-role="assistant"]').last()).toHaveAttribute("data-streaming", "false");

  page.once("dialog", (dialog) => {
    expect(dialog.message()).toBe("确定清除当前目标？");
    void dialog.accept();
  });
  await goalViewer(page).getByRole("button", { name: "清除" }).click();
  await expect(goalViewer(page)).toContainText("还没有为这个对话设定目标");
});

test("a failed start puts the earlier status back and sends nothing", async ({ page, standin }) => {
  await openChat(page, "/c/t-docs");
  await send(page, "/goal 写接口文档");
  await expect(goalBadge(page)).toHaveText("草稿");
  await expect(finishedAnswers(page)).toHaveCount(1);
  await standin.script({ route: "/api/threads/{id}/goal", method: "PUT", status: 500, body: { detail: "磁盘已满" }, times: 1 });
  await goalViewer(page).getByRole("button", { name: "运行目标" }).click();
  // The failed start and the put-back have both reached the server before the view is read.
  await expect.poll(() => goalPuts(standin, "t-docs")).toEqual([200, 500, 200]);
  await expect(goalViewer(page).getByRole("button", { name: "运行目标" })).toBeEnabled();
  await expect(goalBadge(page)).toHaveText("草稿");
  expect((await standin.log()).filter((e) => e.path === "/api/chat")).toHaveLength(1);
});

test("the run clock is kept across a reload of a running goal", async ({ page, standin }) => {
  const start = new Date("2026-05-01T10:00:00+08:00").getTime();
  await page.clock.setFixedTime(start);
  await openChat(page, "/c/t-docs");
  // The goal's answers go on until the test ends them.
  await send(page, "/goal #hold 慢慢做");
  await expect(goalBadge(page)).toHaveText("草稿");
  await page.getByRole("button", { name: "停止生成" }).click();
  await goalViewer(page).getByRole("button", { name: "运行目标" }).click();
  await expect(runClock(page)).toHaveText("00:00");
  await page.clock.setFixedTime(start + 65_000);
  await expect(runClock(page)).toHaveText("01:05");

  // The clock starts as the run is asked for; the reload must not cut that request off before the
  // server has the run, or the reloaded page rightly finds nothing running.
  await expect.poll(async () => ((await (await api(standin, "GET", "/api/threads/t-docs/status")).json()) as { running: boolean }).running).toBe(true);
  await expect.poll(async () => (await goalPuts(standin, "t-docs")).length).toBe(2);
  await page.clock.setFixedTime(start + 3_725_000);
  await page.reload();
  await expect(goalBadge(page)).toHaveText("进行中");
  await expect(runClock(page)).toHaveText("1:02:05");
  await expect(runClock(page)).toHaveAttribute("title", "本次运行已耗时");

  await endHeldAnswer(standin, "t-docs");
  await expect(runClock(page)).toHaveAttribute("title", "本次运行总耗时");
  await expect(runClock(page)).toHaveText("1:02:05");
});

test("/goal without an open conversation makes one titled with the goal, and a failed save keeps the text", async ({ page, standin }) => {
  await openNewConversation(page);
  await standin.script({ route: "/api/threads/{id}/goal", method: "PUT", status: 500, times: 1 });
  await send(page, "/goal <i>首页</i> 改版");
  await expect(composer(page)).toHaveText("/goal <i>首页</i> 改版");
  await expect(userBubbles(page)).toHaveCount(0);

  await send(page, "/goal <i>首页</i> 改版");
  await expect(goalViewer(page).getByRole("heading", { name: "<i>首页</i> 改版" })).toBeVisible();
  await expect(page.locator("[data-sidebar]")).toContainText("<i>首页</i> 改版");
  await expect(page).toHaveURL(/\/c\/t-\d+$/);
});

test("the goal dialog edits the goal, refuses an empty title and keeps the typed text when a save fails", async ({ page, standin }) => {
  await openChat(page, "/c/t-docs");
  await send(page, "/goal #quick 写接口文档");
  await expect(goalBadge(page)).toHaveText("草稿");
  await goalViewer(page).getByRole("button", { name: "编辑" }).click();
  const dialog = page.getByRole("dialog", { name: "编辑目标" });
  const title = dialog.getByLabel("目标（必填）");
  await expect(title).toBeFocused();
  await expect(title).toHaveValue("#quick 写接口文档");

  await title.fill("  ");
  await dialog.getByRole("button", { name: "保存" }).click();
  await expect(dialog.getByRole("alert")).toHaveText("目标标题不能为空");

  await title.fill("写 <b>接口</b> 文档");
  await dialog.getByLabel("范围 Scope").fill("  只写公开接口  ");
  await dialog.getByRole("button", { name: "删除标准" }).click();
  await expect(dialog).toContainText("建议至少写一条可验证的成功标准");
  await dialog.getByRole("button", { name: "添加" }).click();
  await dialog.getByLabel("标准 1").fill("每个接口有示例");
  await standin.script({ route: "/api/threads/{id}/goal", method: "PUT", status: 500, body: { detail: "磁盘已满" }, times: 1 });
  await dialog.getByRole("button", { name: "保存" }).click();
  await expect(dialog.getByRole("alert")).toHaveText("磁盘已满");
  await expect(title).toHaveValue("写 <b>接口</b> 文档");

  await dialog.getByRole("button", { name: "保存" }).click();
  await expect(dialog).toHaveCount(0);
  await expect(goalViewer(page).getByRole("heading", { name: "写 <b>接口</b> 文档" })).toBeVisible();
  await expect(goalViewer(page)).toContainText("范围：只写公开接口");
  await expect(goalViewer(page).getByRole("heading", { name: "成功标准 0/1" })).toBeVisible();
  await expect(goalBadge(page)).toHaveText("草稿");
});
