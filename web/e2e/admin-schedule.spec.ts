// The schedules page against the stand-in: cards, the editor with its preview, run now.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";

const card = (page: Page, id: string) => page.locator(`[data-task="${id}"]`);
const editor = (page: Page) => page.locator("[data-schedule-editor]");

test("cards state their triggers; a cron rule the form cannot show opens as advanced and saves the interval shown", async ({ page }) => {
  await page.goto("/manage/schedule");
  await expect(card(page, "s-morning").locator("[data-trigger-text]")).toHaveText("每周 一三 08:30");
  await expect(card(page, "s-prices").locator("[data-trigger-text]")).toHaveText("每 2 分钟");
  await expect(card(page, "s-monthly").locator("[data-trigger-text]")).toHaveText("cron: * 0 9 1 * * *");
  await expect(card(page, "s-morning")).toContainText("qwen-max");
  await expect(card(page, "s-monthly")).toContainText("默认");
  await expect(card(page, "s-prices").locator("[data-status-pill]")).toHaveText("有变化");
  await expect(card(page, "s-morning")).toContainText("2026-12-16 08:30:00");

  await card(page, "s-morning").getByRole("button", { name: "编辑" }).click();
  await expect(editor(page).getByRole("radio", { name: "每周" })).toHaveAttribute("aria-checked", "true");
  await expect(editor(page).getByRole("button", { name: "一", exact: true })).toHaveAttribute("aria-pressed", "true");
  await expect(editor(page).getByRole("button", { name: "三", exact: true })).toHaveAttribute("aria-pressed", "true");
  await expect(editor(page).getByLabel("执行时间", { exact: true })).toHaveValue("08:30");
  await editor(page).getByRole("button", { name: "取消" }).click();

  await card(page, "s-monthly").getByRole("button", { name: "编辑" }).click();
  await expect(editor(page).getByRole("radio", { name: "高级" })).toHaveAttribute("aria-checked", "true");
  await expect(editor(page).getByLabel("间隔秒数")).toHaveValue("30");
  const saved = page.waitForRequest((request) => request.method() === "PUT" && request.url().endsWith("/api/schedules/s-monthly"));
  await editor(page).getByRole("button", { name: "保存" }).click();
  const body = (await saved).postDataJSON();
  expect([body.type, body.trigger_type, body.trigger_config]).toEqual([undefined, "interval", { seconds: 30 }]);
  await expect(card(page, "s-monthly").locator("[data-trigger-text]")).toHaveText("每 30 秒");
});

test("editor: weekdays in the order chosen, the preview asked 300 ms after the last change, a failure shown", async ({ page }) => {
  await page.clock.install({ time: new Date("2026-12-16T09:00:00+08:00") });
  await page.goto("/manage/schedule");
  await page.clock.pauseAt(new Date("2026-12-16T09:00:10+08:00"));
  await page.getByRole("button", { name: "新建任务" }).click();
  const previews: string[] = [];
  page.on("request", (request) => request.url().endsWith("/api/schedules/preview") && previews.push(request.postData() ?? ""));
  await page.clock.runFor(300);
  await expect(editor(page).locator("[data-preview-time]")).toHaveCount(3);
  expect(previews).toHaveLength(1);

  await editor(page).getByRole("radio", { name: "每周" }).click();
  await editor(page).getByRole("button", { name: "一", exact: true }).click();
  await editor(page).getByRole("button", { name: "五", exact: true }).click();
  await page.clock.runFor(200);
  await editor(page).getByRole("button", { name: "一", exact: true }).click();
  await page.clock.runFor(299);
  expect(previews).toHaveLength(1);
  await page.clock.runFor(1);
  await expect.poll(() => previews.length).toBe(2);
  expect(JSON.parse(previews[1] ?? "{}").trigger_config).toEqual({ second: "0", minute: "0", hour: "9", day_of_week: "fri,mon" });
  await expect(editor(page).locator("[data-preview-time]").first()).toHaveText("2026-12-18 09:00:00");

  await editor(page).getByRole("radio", { name: "高级" }).click();
  await editor(page).getByLabel("间隔秒数").fill("0");
  await page.clock.runFor(300);
  await expect(editor(page).getByText("触发配置无效")).toBeVisible();

  await editor(page).getByRole("radio", { name: "每周" }).click();
  await editor(page).getByPlaceholder("给任务起个名字").fill("周报");
  await expect(editor(page).getByRole("button", { name: "保存" })).toBeDisabled();
  await editor(page).getByPlaceholder("描述要让 Agent 执行的任务").fill("写周报");
  const created = page.waitForRequest((request) => request.method() === "POST" && request.url().endsWith("/api/schedules"));
  await editor(page).getByRole("button", { name: "保存" }).click();
  expect((await created).postDataJSON()).toMatchObject({
    name: "周报",
    type: "agent_task",
    trigger_type: "cron",
    trigger_config: { day_of_week: "fri,mon" },
    action_config: { prompt: "写周报" },
    notify_config: { channels: ["desktop"], on: ["success", "error"] },
    enabled: true,
  });
  await expect(page.locator("[data-task]")).toHaveCount(4);
});

test("run now: a live box with the activity and output; a second run stops reading the first", async ({ page, standin }) => {
  await standin.stream("schedule-run:s-morning", "hold");
  await standin.stream("schedule-run:s-prices", "hold");
  await page.goto("/manage/schedule");
  await card(page, "s-morning").getByRole("button", { name: "立即运行" }).click();
  await expect(page.getByRole("status").filter({ hasText: "已开始运行" })).toBeVisible();
  const live = page.locator("[data-live-run]");
  await expect(live.locator("[data-live-activity]")).toHaveText("启动中…");
  await expect(live.locator("[data-live-output]")).toHaveText("等待输出…");
  await expect(card(page, "s-morning").getByRole("button", { name: "运行中…" })).toBeDisabled();
  await standin.stream("schedule-run:s-morning", "step");
  await expect(live.locator("[data-live-activity]")).toHaveText("思考中…");
  await standin.stream("schedule-run:s-morning", "step");
  await expect(live.locator("[data-live-activity]")).toHaveText("调用 web_search…");
  await standin.stream("schedule-run:s-morning", "step");
  await standin.stream("schedule-run:s-morning", "step");
  await expect(live.locator("[data-live-output]")).toHaveText("晨报：");

  await card(page, "s-prices").getByRole("button", { name: "立即运行" }).click();
  await expect(page.locator('[data-run-section="s-prices"]')).toBeVisible();
  await expect(live.locator("[data-live-output]")).toHaveText("等待输出…");
  await standin.stream("schedule-run:s-morning", "release");
  await standin.stream("schedule-run:s-prices", "step");
  await standin.stream("schedule-run:s-prices", "step");
  await standin.stream("schedule-run:s-prices", "step");
  await standin.stream("schedule-run:s-prices", "step");
  await expect(live.locator("[data-live-output]")).toHaveText("价格监控：");
  await standin.stream("schedule-run:s-prices", "release");
  await expect(live).toHaveCount(0);
  await expect(page.locator('[data-run-section="s-prices"] [data-run]')).toHaveCount(2);
  await expect(page.locator('[data-run-section="s-prices"] [data-run]').first()).toContainText("价格监控：已完成「https://example.com/api」");

  await card(page, "s-morning").getByRole("button", { name: "日志" }).click();
  await expect(page.locator('[data-run-section="s-morning"] [data-run]')).toHaveCount(3);
  await expect(page.locator('[data-run-section="s-morning"] [data-run]').first()).toContainText("晨报：已完成「整理昨天的新闻」");
  await page.locator('[data-run-section="s-morning"] [data-run="r-m2"]').click();
  const dialog = page.locator("[data-run-dialog]");
  await expect(dialog).toContainText("耗时：4.2 s");
  await expect(dialog).toContainText('POST agent://task\n{\n  "X-Task": "晨报"\n}\n\n整理昨天的新闻');
  await expect(dialog).toContainText("响应（200）");
});

test("a failed toggle alerts with its word and the error; delete asks with the name", async ({ page, standin }) => {
  await page.goto("/manage/schedule");
  await standin.script({ route: "/api/schedules/{id}/toggle", status: 500, times: 1 });
  const messages: string[] = [];
  page.on("dialog", (box) => (messages.push(box.message()), void box.accept()));
  await card(page, "s-prices").getByRole("switch").click();
  await expect.poll(() => messages).toEqual(["切换失败：Error: 500 Internal Server Error"]);
  await expect(card(page, "s-prices").getByRole("switch")).toHaveAttribute("aria-checked", "true");
  await card(page, "s-prices").getByRole("button", { name: "删除" }).click();
  await expect(card(page, "s-prices")).toHaveCount(0);
  expect(messages.at(-1)).toBe("确认删除任务「价格监控」？");
});
