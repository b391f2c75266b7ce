// The shared modal dialog frame, driven in the component harness.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import type { HarnessDialogProps } from "./harnessApi";

async function openDialog(page: Page, harnessUrl: string, props: HarnessDialogProps = {}) {
  await page.goto(harnessUrl);
  await page.evaluate((p) => window.harness.renderDialog(p), props);
  await page.getByRole("button", { name: "打开" }).click();
  const dialog = page.getByRole("dialog", { name: "删除项目" });
  await expect(dialog).toBeVisible();
  return dialog;
}

const closes = [
  ["Escape", (page: Page) => page.keyboard.press("Escape")],
  ["the close button", (page: Page) => page.getByRole("button", { name: "关闭" }).click()],
  ["a press outside the box", (page: Page) => page.mouse.click(5, 5)],
] as const;

for (const [how, close] of closes) {
  test(`${how} closes the dialog`, async ({ page, harnessUrl }) => {
    const dialog = await openDialog(page, harnessUrl);
    await close(page);
    await expect(dialog).toBeHidden();
    expect(await page.evaluate(() => window.harness.dialogChanges)).toEqual([false]);
  });
}

test("a page may refuse the press outside; Escape still closes", async ({ page, harnessUrl }) => {
  const dialog = await openDialog(page, harnessUrl, { refuseOutside: true });
  await page.mouse.click(5, 5);
  await expect(dialog).toBeVisible();
  await page.keyboard.press("Escape");
  await expect(dialog).toBeHidden();
});

test("focus stays inside, the description names the dialog's purpose, the footer holds the buttons", async ({ page, harnessUrl }) => {
  const dialog = await openDialog(page, harnessUrl, { description: "此操作无法撤销" });
  await expect(dialog).toHaveAccessibleDescription("此操作无法撤销");
  for (let i = 0; i < 6; i++) {
    await page.keyboard.press("Tab");
    expect(await dialog.evaluate((box) => box.contains(document.activeElement))).toBe(true);
  }
  const footer = dialog.getByRole("button", { name: "取消" }).locator("..");
  await expect(footer.getByRole("button")).toHaveText(["取消", "删除"]);
});

test("a shared button shows a focus ring when reached by keyboard", async ({ page, harnessUrl }) => {
  await page.goto(harnessUrl);
  await page.evaluate(() => window.harness.renderDialog({}));
  const button = page.getByRole("button", { name: "打开" });
  const ring = () => button.evaluate((element) => getComputedStyle(element).boxShadow);
  expect(await ring()).toBe("none");
  await page.keyboard.press("Tab");
  await expect(button).toBeFocused();
  expect(await ring()).not.toBe("none");
});
