// The spec and review workflow of "agent" requirements against the stand-in: generating and
// reading a spec, reviewing it, choosing and approving an option, and running the approved plan.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { api, followUp, openRequirement, runsOf } from "./work-helpers";

const banner = (page: Page) => page.locator("[data-stage-banner]");

async function chooseReviewer(page: Page, label: string) {
  await page.getByRole("button", { name: "评审环境", exact: true }).click();
  await page.getByRole("menuitem", { name: label, exact: true }).click();
}

test("a spec is generated, shown cleaned, and reviewed; the agent's model is the default", async ({ page, standin }) => {
  await openRequirement(page, "p-site", "r-home");
  await expect(banner(page)).toHaveAttribute("aria-label", "Agent 工作状态：等待整理 Spec");
  await expect(page.locator("[data-properties]").getByRole("button", { name: "执行模型" })).toContainText("deepseek-reasoner");

  await page.getByRole("button", { name: "生成 Spec" }).click();
  const preview = page.getByRole("dialog", { name: "Spec V1" });
  await expect(preview.getByRole("heading", { name: "1. 背景" })).toBeVisible();
  await expect(preview).toContainText(".korvel/specs/r-home-v1.md");
  await expect(preview).not.toContainText("好的");
  await expect(preview).not.toContainText("先看看项目结构");
  await expect(preview).not.toContainText("草稿");
  await expect(preview.getByRole("button", { name: "运行" })).toHaveCount(0);
  await preview.getByRole("button", { name: "关闭" }).click();

  await expect(banner(page)).toContainText("Spec 已就绪");
  await expect(page.locator("[data-spec-list]")).toContainText("Spec V1");
  await expect(page.getByRole("button", { name: "重新生成 Spec" })).toBeVisible();
  const review = page.locator("[data-review-section]");
  await expect(review.getByRole("button", { name: "开始 Review" })).toBeDisabled();
  await review.getByRole("button", { name: "评审环境" }).click();
  await expect(page.getByRole("menuitem", { name: "Claude Code（未安装）" })).toBeDisabled();
  await page.keyboard.press("Escape");
  await chooseReviewer(page, "Codex");
  await review.getByRole("button", { name: "开始 Review" }).click();

  await expect(banner(page)).toContainText("等待选择方案");
  await expect(page.locator("[data-review-section]")).toHaveCount(0);
  await expect(page.locator("[data-review-decision] [data-choice]")).toHaveCount(2);
  const record = (await api(standin, "GET", "/api/work/projects/p-site/requirements")).items.find((r: { id: string }) => r.id === "r-home");
  expect(record.exec_backend).toBe("codex-appserver");
});

test("an option is read, chosen, approved and run with the cleaned spec and the approved plan", async ({ page, standin }) => {
  await openRequirement(page, "p-site", "r-nav");
  const decision = page.locator("[data-review-decision]");
  await expect(decision).toContainText("Review 方案");
  await expect(decision.locator("[data-review-error]")).toHaveText("Claude Code：CLI 未登录");
  await expect(decision.getByRole("button", { name: "确认方案" })).toBeDisabled();
  await expect(decision.getByText("推荐")).toHaveCount(1);

  await decision.getByRole("button", { name: /拆分组件后重写/ }).click();
  const option = page.getByRole("dialog", { name: "拆分组件后重写" });
  await expect(option).toContainText("Codex · 12.4s");
  await expect(option.locator("strong", { hasText: "缺少测试" })).toBeVisible();
  await expect(option).toContainText("样式回归：旧页面依赖全局样式");
  await expect(option).not.toContainText("比较两种做法");
  await expect(option).toContainText("仅展示最终结论与执行内容");
  await option.getByRole("button", { name: "选择此方案" }).click();
  await expect(option).toBeHidden();
  await expect(decision).toContainText("确认后才会交给 Agent 执行。");

  await decision.getByRole("button", { name: "确认方案" }).click();
  await expect(decision).toContainText("已选方案");
  await expect(decision).toContainText("已确认");
  await expect(decision.locator("[data-choice]")).toHaveCount(1);
  await expect(banner(page)).toContainText("方案已确认");

  await decision.getByRole("button", { name: "运行方案" }).click();
  await expect(followUp(page)).toBeVisible();
  await expect(banner(page)).toContainText("已完成");
  await expect(banner(page).getByRole("button", { name: "继续修改" })).toBeVisible();
  const [run] = await runsOf(standin, "r-nav");
  expect(run?.prompt).toContain("# 导航重做 Spec V1\n\n## 1. 背景");
  expect(run?.prompt).toContain("## 用户批准的执行方案\n方案：拆分组件后重写\n先拆分导航组件，再逐页替换。\n\n执行要点：\n- 拆出 NavBar 组件");
  expect(run?.prompt).not.toMatch(/好的|<think>|草稿/);

  await banner(page).getByRole("button", { name: "继续修改" }).click();
  await expect(page.getByLabel("补充要求")).toBeFocused();
});

test("a failing spec request shows its error; the stage and the button stay", async ({ page, standin }) => {
  await standin.script({ route: "/api/work/requirements/r-home/spec", method: "POST", status: 500 });
  await openRequirement(page, "p-site", "r-home");
  await page.getByRole("button", { name: "生成 Spec" }).click();
  await expect(page.getByRole("alert")).toContainText("500");
  await expect(banner(page)).toContainText("等待整理 Spec");
  await expect(page.getByRole("button", { name: "生成 Spec" })).toBeEnabled();
});
