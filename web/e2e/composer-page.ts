// Driving the composer in its harness page.
import type { Page } from "@playwright/test";
import type { ComposerOptions } from "./composer-harness-api";

export async function mountComposer(page: Page, url: string, options: ComposerOptions = {}): Promise<void> {
  await page.goto(url);
  await page.evaluate((o) => window.composerHarness.mountComposer(o), options);
}

export const editor = (page: Page) => page.getByRole("textbox", { name: "消息输入框" });

export const sent = (page: Page) => page.evaluate(() => window.composerHarness.sent);

/** The editor's message text as it would be sent, read through the page's own DOM. */
export const editorHtml = (page: Page) => editor(page).evaluate((element) => element.innerHTML);

/** Chooses the working folder through the folder picker: from the home folder up to "/", then down. */
export async function chooseWorkDir(page: Page, ...folders: string[]): Promise<void> {
  await page.getByRole("button", { name: "选择工作目录" }).click();
  const dialog = page.getByRole("dialog", { name: "选择工作目录" });
  await dialog.getByText("/home/korvel", { exact: true }).waitFor();
  await dialog.getByRole("button", { name: "返回上级" }).click();
  await dialog.getByText("/home", { exact: true }).waitFor();
  await dialog.getByRole("button", { name: "返回上级" }).click();
  await dialog.getByText("/", { exact: true }).waitFor();
  for (const folder of folders) await dialog.getByRole("listitem").filter({ hasText: folder }).click();
  await dialog.getByRole("button", { name: "选定此目录" }).click();
}

/** Types "@query" and picks the entry named `name` from the file list. */
export async function mentionFile(page: Page, query: string, name: string): Promise<void> {
  await editor(page).pressSequentially(`@${query}`);
  const list = page.getByRole("dialog", { name: "工作目录文件" });
  await list.getByRole("option", { name }).click();
}
