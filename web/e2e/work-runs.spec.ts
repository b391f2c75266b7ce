// Running a requirement from its page against the stand-in's scripted agent: start, follow-up,
// new session, stop, a run started elsewhere, and a run the server finishes while its stream stays open.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import type { Standin } from "./standin";
import { api, followUp, openRequirement as openIn, runsOf } from "./work-helpers";

/** A requirement of p-korvel run by Codex with this instruction. */
async function requirementWith(standin: Standin, prompt: string, exec_backend = "codex-appserver"): Promise<string> {
  const created = await api(standin, "POST", "/api/work/projects/p-korvel/requirements", {
    title: "脚本任务",
    description: prompt,
    prompt,
    exec_backend,
    kind: "simple",
  });
  return created.id as string;
}

const openRequirement = (page: Page, id: string) => openIn(page, "p-korvel", id);

test("a first run streams into its card, then follow-ups resume its thread and a new session does not", async ({ page, standin }) => {
  await openRequirement(page, "r-login");
  await page.getByRole("button", { name: "开始执行" }).click();
  await expect(page.locator('[data-run-card="live"], [data-run-card^="run-"]').first()).toBeVisible();
  await expect(followUp(page)).toBeVisible();
  const card = page.locator("[data-activity] [data-run-card]").first();
  await expect(card.locator("[data-run-status]")).toHaveText("已完成");
  await expect(card).toContainText("feature.ts");
  const [first] = await runsOf(standin, "r-login");
  expect(first).toMatchObject({ backend: "korvel", model: "deepseek-chat", cwd: "/home/user/korvel", sandbox: "workspace-write", prompt: "拆分表单组件" });

  // Each run waits at its first event until the test has seen the page busy.
  const gate = "work-run:r-login";
  await page.getByLabel("补充要求").fill("再补一个测试");
  await standin.stream(gate, "hold");
  await page.getByRole("button", { name: "发送修改" }).click();
  await expect(followUp(page)).toBeHidden();
  await standin.stream(gate, "release");
  await expect(followUp(page)).toBeVisible();
  const afterFollowUp = await runsOf(standin, "r-login");
  expect([afterFollowUp.length, afterFollowUp[0]?.prompt, afterFollowUp[0]?.thread_id]).toEqual([2, "再补一个测试", first?.thread_id]);

  await page.getByLabel("补充要求").fill("从头来");
  await standin.stream(gate, "hold");
  page.once("dialog", (dialog) => void dialog.accept());
  await page.getByRole("button", { name: "新会话" }).click();
  await expect(followUp(page)).toBeHidden();
  await standin.stream(gate, "release");
  await expect(followUp(page)).toBeVisible();
  const afterNew = await runsOf(standin, "r-login");
  expect(afterNew[0]?.thread_id).not.toBe(first?.thread_id);
});

test("stopping a run cancels it on the server, closes the stream and shows no error", async ({ page, standin }) => {
  const id = await requirementWith(standin, "等我 [hold]");
  await openRequirement(page, id);
  await page.getByRole("button", { name: "开始执行" }).click();
  await expect(page.locator("[data-activity]")).toContainText("thinking");
  await page.getByRole("button", { name: "停止" }).click();
  await expect(followUp(page)).toBeVisible();
  await expect(page.getByRole("alert")).toHaveCount(0);
  expect((await runsOf(standin, id))[0]?.status).toBe("cancelled");
  await expect(page.locator("[data-activity] [data-run-status]").first()).toHaveText("已取消");
});

test("a run started elsewhere only makes the page busy; stop cancels it there", async ({ page, standin }) => {
  const id = await requirementWith(standin, "别处 [hold]");
  const elsewhere = new AbortController();
  const started = fetch(`${standin.url}/api/work/codex/events`, {
    method: "POST",
    headers: { "Content-Type": "application/json", Accept: "text/event-stream" },
    body: JSON.stringify({ requirement_id: id, prompt: "别处 [hold]", backend: "codex-appserver" }),
    signal: elsewhere.signal,
  }).catch(() => undefined);
  await expect.poll(async () => (await runsOf(standin, id)).length).toBe(1);
  try {
    await openRequirement(page, id);
    await expect(page.getByRole("button", { name: "停止" })).toBeVisible();
    await expect(page.locator('[data-run-card="live"]')).toHaveCount(0);
    await page.getByRole("button", { name: "停止" }).click();
    await expect(followUp(page)).toBeVisible();
    expect((await runsOf(standin, id))[0]?.status).toBe("cancelled");
  } finally {
    elsewhere.abort();
    await started;
  }
});

test("a poll closes an open stream once the server has finished its run", async ({ page, standin }) => {
  const id = await requirementWith(standin, "做完不关 [detach]");
  await openRequirement(page, id);
  await page.getByRole("button", { name: "开始执行" }).click();
  await expect.poll(async () => (await runsOf(standin, id))[0]?.status).toBe("done");
  await expect(followUp(page)).toBeVisible();
  await expect(page.getByRole("alert")).toHaveCount(0);
});

test("a run that cannot start says why and sends nothing", async ({ page, standin }) => {
  await standin.script({ route: "/api/providers", method: "GET", status: 200, body: { items: [] } });
  await openRequirement(page, "r-crash");
  await page.getByRole("button", { name: "开始执行" }).click();
  await expect(page.getByRole("alert")).toHaveText("请先选择 Korvel CLI 的执行模型");
  expect(await runsOf(standin, "r-crash")).toEqual([]);
  await expect(page.locator("[data-meta] [data-status]")).toHaveAttribute("data-status", "failed");
});

test("a failing activity route shows its refresh error; a failing stream shows the page error", async ({ page, standin }) => {
  await standin.script({ route: "/api/work/requirements/r-login/activities", method: "GET", status: 500, times: 1 });
  await openRequirement(page, "r-login");
  await expect(page.locator("[data-activity]")).toContainText("刷新动态失败：500");
  await standin.script({ route: "/api/work/codex/events", method: "POST", status: 500 });
  await page.getByRole("button", { name: "开始执行" }).click();
  await expect(page.getByRole("alert")).toHaveText("Work Codex HTTP 500");
});
