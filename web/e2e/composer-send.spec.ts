// Sending from the composer: restoring a failed send, queueing, drafts per conversation, prefill.
import { chooseWorkDir, editor, mentionFile, mountComposer, sent } from "./composer-page";
import { expect, test } from "./composer-fixtures";

const notes = { name: "notes.md", mimeType: "text/markdown", buffer: Buffer.from("# 纪要\n- 第一条\n") };

test("a failed send brings back the chips and attachments and says so", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await chooseWorkDir(page, "workspace", "demo");
  await editor(page).click();
  await editor(page).pressSequentially("改一下 ");
  await mentionFile(page, "app", "App.tsx");
  await page.getByTestId("composer-file-input").setInputFiles(notes);
  const attachment = page.getByRole("button", { name: /notes\.md/ });
  await expect(attachment).toContainText("11 字符");

  await page.evaluate(() => (window.composerHarness.sendAnswers = [false]));
  await page.getByRole("button", { name: "发送消息" }).click();
  await expect(page.getByRole("alert")).toHaveText("发送失败，内容已恢复，请重试");
  await expect(editor(page).locator("[data-directive]")).toHaveText("App.tsx");
  await expect(attachment).toBeVisible();

  await editor(page).press("Enter");
  await expect(editor(page)).toHaveText("");
  await expect(attachment).toHaveCount(0);
  const [failed, retried] = await sent(page);
  const message = "改一下 :file[src/App.tsx]{path=/workspace/demo/src/App.tsx}\n\n:document[notes.md]";
  expect(failed?.text).toBe(message);
  expect(retried?.text).toBe(message);
  expect(retried?.attachments).toEqual([
    { kind: "document", mime: "text/markdown", markdown: "# 纪要\n- 第一条\n", name: "notes.md", source_size: 21, extraction: "text" },
  ]);
});

test("unsupported files and a sixth document are refused", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const input = page.getByTestId("composer-file-input");
  await input.setInputFiles({ name: "archive.zip", mimeType: "application/zip", buffer: Buffer.from("PK") });
  await expect(page.getByRole("alert")).toHaveText("不支持所选文件格式");
  await input.setInputFiles(Array.from({ length: 5 }, (_, i) => ({ name: `n${i}.txt`, mimeType: "text/plain", buffer: Buffer.from(`第${i}`) })));
  await expect(page.getByRole("button", { name: "移除附件" })).toHaveCount(5);
  await input.setInputFiles({ name: "six.txt", mimeType: "text/plain", buffer: Buffer.from("6") });
  await expect(page.getByRole("alert")).toHaveText("每条消息最多上传 5 个文档");
  await page.getByRole("button", { name: "移除附件" }).first().click();
  await input.setInputFiles({ name: "six.txt", mimeType: "text/plain", buffer: Buffer.from("6") });
  await expect(page.getByRole("button", { name: /six\.txt/ })).toBeVisible();
});

test("while a run goes on the message is queued; a refused queue keeps it", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl, { isRunning: true });
  await editor(page).pressSequentially("稍后发送");
  await page.evaluate(() => (window.composerHarness.sendAnswers = [false]));
  await page.getByRole("button", { name: "加入队列，生成结束后发送" }).click();
  await expect(page.getByRole("alert")).toHaveText("暂时无法加入队列，请稍后再试");
  await expect(editor(page)).toHaveText("稍后发送");
  await editor(page).press("Enter");
  await expect(editor(page)).toHaveText("");
  expect((await sent(page)).map((message) => [message.via, message.text])).toEqual([
    ["queue", "稍后发送"],
    ["queue", "稍后发送"],
  ]);
  await expect(page.getByRole("button", { name: "停止生成" })).toBeVisible();
});

test("each conversation keeps its own draft", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl, { threadId: "t-1" });
  await editor(page).pressSequentially("第一个会话的草稿");
  await page.getByTestId("composer-file-input").setInputFiles(notes);
  await expect(page.getByRole("button", { name: /notes\.md/ })).toBeVisible();

  await page.evaluate(() => window.composerHarness.update({ threadId: "t-2" }));
  await expect(editor(page)).toHaveText("");
  await expect(page.getByRole("button", { name: /notes\.md/ })).toHaveCount(0);
  await editor(page).pressSequentially("第二个");

  await page.evaluate(() => window.composerHarness.update({ threadId: "t-1" }));
  await expect(editor(page)).toHaveText("第一个会话的草稿");
  await expect(page.getByRole("button", { name: /notes\.md/ })).toBeVisible();
  await page.evaluate(() => window.composerHarness.update({ threadId: "t-2" }));
  await expect(editor(page)).toHaveText("第二个");
});

test("a prefill fills the editor, with the caret at the end", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially("旧内容");
  await page.evaluate(() => window.composerHarness.prefill("帮我梳理这个想法：:file[x]{path=/y}"));
  await expect(editor(page)).toHaveText("帮我梳理这个想法：:file[x]{path=/y}");
  await expect(editor(page).locator("[data-directive]")).toHaveCount(0);
  await editor(page).pressSequentially("做个方案");
  await editor(page).press("Enter");
  await expect.poll(async () => (await sent(page)).map((message) => message.text)).toEqual(["帮我梳理这个想法：:file[x]{path=/y}做个方案"]);
});

test("the quote bar shows the quote and takes it away", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl, { quote: { text: "上一条回复的要点", messageId: "m1" } });
  await expect(page.getByLabel("引用", { exact: true })).toContainText("上一条回复的要点");
  await page.getByRole("button", { name: "取消引用" }).click();
  await expect(page.getByLabel("引用", { exact: true })).toHaveCount(0);
});
