import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { api, finishedAnswers, openChat, openNewConversation, send, threadOf } from "./chat-helpers";
import { holdRoute } from "./held-routes";

const tracePanel = (page: Page) => page.getByRole("complementary", { name: "任务过程面板" });
const openTrace = (page: Page) => page.getByRole("button", { name: "本会话任务过程" }).click();
/** The times at which the page asked for the trace. */
function traceLoads(page: Page): number[] {
  const times: number[] = [];
  page.on("request", (request) => {
    if (/\/api\/threads\/[^/]+\/trace\?include_events=false$/.test(request.url())) times.push(Date.now());
  });
  return times;
}

test("while a run goes on the trace is loaded again 800 ms after each load, and once more when it ends", async ({ page, standin }) => {
  const loads = traceLoads(page);
  await openNewConversation(page);
  await send(page, "#ask 先问我");
  await expect(page.locator("[data-question-card]")).toBeVisible();
  await openTrace(page);
  const panel = tracePanel(page);
  await expect(panel.getByText("正在运行")).toBeVisible();
  await expect(panel.getByText("正在执行")).toBeVisible();
  await expect.poll(() => loads.length).toBeGreaterThanOrEqual(4);
  const gaps = loads.slice(1).map((time, i) => time - loads[i]!);
  expect(Math.min(...gaps)).toBeGreaterThanOrEqual(780);

  expect((await api(standin, "POST", "/api/reply", { thread_id: threadOf(page), answer: "表格" })).status).toBe(200);
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect(panel.getByText("执行完成")).toBeVisible();
  await expect(panel.getByText("正在运行")).toHaveCount(0);
  const afterEnd = loads.length;
  // Nothing more is asked for once the run has ended.
  await page.waitForTimeout(1_500);
  expect(loads.length).toBe(afterEnd);
});

test("the newest run opens by itself with its phases; a failure reason the trace lacks comes from the answer", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "整理纪要");
  await expect(finishedAnswers(page)).toHaveCount(1);
  await send(page, "#tools");
  await expect(finishedAnswers(page)).toHaveCount(2);
  await openTrace(page);
  const panel = tracePanel(page);

  await expect(panel.getByText("2 轮任务")).toBeVisible();
  for (const tile of ["总耗时", "首字响应", "输出速度", "工具耗时", "步骤", "缓存率"]) await expect(panel.getByText(tile, { exact: true })).toBeVisible();
  const newest = panel.getByRole("button", { name: /^第 2 轮，\d+ 步，已完成，耗时 / });
  const older = panel.getByRole("button", { name: /^第 1 轮，3 步，已完成，耗时 / });
  await expect(newest).toHaveAttribute("aria-expanded", "true");
  await expect(older).toHaveAttribute("aria-expanded", "false");
  await expect(panel.getByText("阶段 1").first()).toBeVisible();
  await expect(panel.locator("p", { hasText: "失败原因" })).toHaveText("失败原因测试失败：1 个用例未通过");

  await older.click();
  await expect(panel.getByText("读取与分析")).toBeVisible();
  await expect(panel.getByText("1 次工具调用").first()).toBeVisible();

  await panel.getByRole("button", { name: "查看技术详情" }).click();
  await expect(older).toContainText("3 步");
  await expect(panel.getByText("步骤 1").first()).toBeVisible();
  await expect(panel.getByText(/^LLM \d/).first()).toBeVisible();
  await expect(panel.getByText(/^上下文 /).first()).toBeVisible();
  await panel.getByRole("button", { name: "返回任务过程" }).click();
  await expect(panel.getByRole("button", { name: "查看技术详情" })).toBeVisible();
});

test("Escape, a press outside and the close button close the panel", async ({ page }) => {
  await openChat(page, "/c/t-sql");
  const panel = tracePanel(page);
  const closers: Array<(page: Page) => Promise<void>> = [
    (p) => p.keyboard.press("Escape"),
    (p) => p.getByLabel("消息输入框").click(),
    (p) => tracePanel(p).getByRole("button", { name: "关闭任务过程" }).click(),
  ];
  for (const close of closers) {
    await openTrace(page);
    await expect(panel).toBeVisible();
    await close(page);
    await expect(panel).toHaveCount(0);
  }
  await openTrace(page);
  await openTrace(page);
  await expect(panel).toHaveCount(0);
});

test("a conversation without runs says so; the first load shows a skeleton, a failed load its message", async ({ page, standin }) => {
  await openChat(page, "/c/t-sql");
  const loading = await holdRoute(page, "/api/threads/t-sql/trace");
  await openTrace(page);
  const panel = tracePanel(page);
  await expect(panel.getByRole("status", { name: "正在加载任务过程" })).toBeVisible();
  loading.release();
  await expect(panel.getByText("本会话还没有任务记录")).toBeVisible();

  await standin.script({ route: "/api/threads/{id}/trace", status: 500, times: 1 });
  await panel.getByRole("button", { name: "刷新任务过程" }).click();
  await expect(panel.getByRole("alert")).toContainText("500");
  await expect(panel.getByText("本会话还没有任务记录")).toBeVisible();
  await panel.getByRole("button", { name: "刷新任务过程" }).click();
  await expect(panel.getByRole("alert")).toHaveCount(0);
});
