// Polishing the input through the stand-in's streamed rewrite.
import { editor, mountComposer } from "./composer-page";
import { expect, test } from "./composer-fixtures";

const polishButton = (page: import("@playwright/test").Page) => page.getByRole("button", { name: /^润色/ });

test("the deltas replace the input, and the original comes back with undo", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially("整理纪要");
  await polishButton(page).click();
  await expect(editor(page)).toHaveText("请完成以下任务：整理纪要要求：先列出步骤，完成后给出验证结果。");
  expect(await editor(page).evaluate((element) => (element as HTMLElement).innerText)).toBe("请完成以下任务：整理纪要\n要求：先列出步骤，完成后给出验证结果。");
  await page.getByRole("button", { name: "撤销润色" }).click();
  await expect(editor(page)).toHaveText("整理纪要");
  await expect(page.getByRole("button", { name: "撤销润色" })).toHaveCount(0);
});

test("a failed polish restores the input and says so", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially("改写 #polish-error");
  await polishButton(page).click();
  await expect(page.getByText("润色失败")).toBeVisible();
  await expect(editor(page)).toHaveText("改写 #polish-error");
});

test("a failed polish request restores the input too", async ({ page, composerUrl, standin }) => {
  await standin.script({ route: "/api/polish", status: 500, body: "服务忙", times: 1 });
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially("改写");
  await polishButton(page).click();
  await expect(page.getByText("润色失败")).toBeVisible();
  await expect(editor(page)).toHaveText("改写");
});

test("an empty result leaves the input as it was, without undo", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially("原文 #polish-empty");
  await polishButton(page).click();
  await expect(polishButton(page)).toHaveAttribute("title", "润色：把当前输入优化成更清晰的指令");
  await expect(editor(page)).toHaveText("原文 #polish-empty");
  await expect(page.getByRole("button", { name: "撤销润色" })).toHaveCount(0);
});

test("polish is offered only for a non-empty input outside a run", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await expect(polishButton(page)).toBeDisabled();
  await editor(page).pressSequentially("x");
  await expect(polishButton(page)).toBeEnabled();
  await page.evaluate(() => window.composerHarness.update({ isRunning: true }));
  await expect(polishButton(page)).toBeDisabled();
});
