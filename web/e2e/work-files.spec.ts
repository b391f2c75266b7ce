// The file changes dialog of a finished run, and the requirement's title and description editing.
import { expect, test } from "./fixtures";
import { scrollToEnd } from "./scrolling";
import { api, followUp, openRequirement } from "./work-helpers";

test("a finished run opens its file changes: answer, usage, one file open at a time with its steps", async ({ page }) => {
  await openRequirement(page, "p-korvel", "r-docs");
  await page.locator('[data-run-card="run-docs-1"]').click();
  const dialog = page.getByRole("dialog", { name: "文件改动" });
  await expect(dialog.locator("[data-files-header]")).toContainText("本次 1 个文件");
  await expect(dialog.locator("[data-files-header]")).toContainText("+3");
  await expect(dialog.locator("[data-files-header]")).toContainText("-1");
  await expect(dialog.locator("[data-final-answer] strong")).toHaveText("设置页");
  await expect(dialog.locator("[data-usage]")).toContainText("Tokens1,500");
  await expect(dialog.locator("[data-usage]")).toContainText("耗时65.0s");
  const file = dialog.getByRole("button", { name: /docs\/settings\.md/ });
  await file.click();
  await expect(dialog.getByText("变更 2")).toBeVisible();
  await expect(dialog.locator("[data-diff]")).toHaveCount(2);
  await file.click();
  await expect(dialog.locator("[data-diff]")).toHaveCount(0);
});

test("a run that changed thousands of files draws only the entries in view; the last one is reached and opened", async ({ page }) => {
  const COUNT = 2_000;
  const changes = Array.from({ length: COUNT }, (_, n) => ({ type: "work_codex_file_change", kind: "update", path: `src/part-${n}.ts`, diff: `--- a/x\n+++ b/x\n+line ${n}` }));
  const events = [...changes, { type: "work_codex_text", content: "改好了。" }, { type: "work_codex_done", status: "success" }].map((event, index) => ({ ...event, seq: index + 1, ts: 1767690000 + index }));
  await page.route("**/api/work/runs/run-docs-1/events**", (route) => route.fulfill({ json: { events, total: events.length } }));
  await openRequirement(page, "p-korvel", "r-docs");
  await page.locator('[data-run-card="run-docs-1"]').click();
  const dialog = page.getByRole("dialog", { name: "文件改动" });
  await expect(dialog.locator("[data-files-header]")).toContainText(`本次 ${COUNT} 个文件`);
  await expect(dialog.locator('[data-file="src/part-0.ts"]')).toBeVisible();
  expect(await dialog.locator("[data-file]").count()).toBeLessThan(100);

  const body = dialog.locator("[data-files-header] + div");
  const last = dialog.locator(`[data-file="src/part-${COUNT - 1}.ts"]`);
  await scrollToEnd(body, last);
  await last.getByRole("button").click();
  await expect(last.locator("[data-diff]")).toContainText(`+line ${COUNT - 1}`);
});

test("agent-written HTML in a final answer is shown as text, never run", async ({ page, standin }) => {
  const prompt = '<img src=x onerror="window.__ran=1">';
  const created = await api(standin, "POST", "/api/work/projects/p-korvel/requirements", { title: "HTML", description: prompt, prompt, exec_backend: "codex-appserver", kind: "simple" });
  await openRequirement(page, "p-korvel", created.id);
  await page.getByRole("button", { name: "开始执行" }).click();
  await expect(followUp(page)).toBeVisible();
  await page.locator("[data-activity] [data-run-card]").first().click();
  const answer = page.getByRole("dialog", { name: "文件改动" }).locator("[data-final-answer]");
  await expect(answer).toContainText("已完成");
  await expect(answer.locator("img")).toHaveCount(0);
  expect(await page.evaluate(() => (window as { __ran?: number }).__ran)).toBeUndefined();
});

test("the title and the description are edited in place and saved; Escape restores", async ({ page, standin }) => {
  await openRequirement(page, "p-korvel", "r-login");
  await page.getByRole("heading", { name: "登录页重构" }).click();
  await page.getByLabel("需求标题").fill("  登录页拆分  ");
  await page.getByLabel("需求标题").press("Enter");
  await expect(page.getByRole("heading", { name: "登录页拆分" })).toBeVisible();

  const description = page.getByLabel("需求描述");
  await description.click();
  await description.fill("先拆表单");
  await description.press("Escape");
  await expect(description).toHaveValue("拆分表单组件");
  await description.click();
  await description.fill("先拆表单，再补测试 ");
  await description.press("Control+Enter");
  await expect(description).toHaveValue("先拆表单，再补测试");
  await expect
    .poll(async () => (await api(standin, "GET", "/api/work/projects/p-korvel/requirements")).items.find((r: { id: string }) => r.id === "r-login"))
    .toMatchObject({ title: "登录页拆分", description: "先拆表单，再补测试" });
});
