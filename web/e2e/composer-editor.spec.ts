// The composer's editor: keys, input methods, triggers, chips and what may come in by paste.
import { editor, editorHtml, mentionFile, mountComposer, sent, chooseWorkDir } from "./composer-page";
import { expect, test } from "./composer-fixtures";
import { holdRoute } from "./held-routes";

test("an Enter that belongs to an input method never sends", async ({ page, composerUrl }) => {
  await page.clock.install();
  await mountComposer(page, composerUrl);
  await editor(page).click();
  await editor(page).pressSequentially("你好");
  await editor(page).evaluate((element) => {
    const enter = (init: KeyboardEventInit = {}) =>
      element.dispatchEvent(new KeyboardEvent("keydown", { key: "Enter", bubbles: true, cancelable: true, ...init }));
    element.dispatchEvent(new CompositionEvent("compositionstart", { bubbles: true }));
    enter({ isComposing: true });
    enter();
    element.dispatchEvent(new CompositionEvent("compositionend", { bubbles: true, data: "你好" }));
    enter();
    enter({ keyCode: 229 });
  });
  expect(await sent(page)).toEqual([]);
  await page.clock.runFor(150);
  await editor(page).press("Enter");
  await expect.poll(() => sent(page)).toEqual([{ via: "send", text: "你好", attachments: [] }]);
});

test("Shift+Enter and Ctrl+Enter break the line; Enter sends both lines", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially("第一行");
  await editor(page).press("Shift+Enter");
  await editor(page).pressSequentially("第二行");
  await editor(page).press("Control+Enter");
  await editor(page).pressSequentially("第三行");
  await editor(page).press("Enter");
  await expect.poll(() => sent(page)).toEqual([{ via: "send", text: "第一行\n第二行\n第三行", attachments: [] }]);
});

test("pasted markup comes in as its plain text only", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).click();
  await editor(page).evaluate((element) => {
    const data = new DataTransfer();
    data.setData("text/html", '<b>粗体</b><img src="x" onerror="window.__pwned = true"><script>window.__pwned = true</script>');
    data.setData("text/plain", "粗体 <b>标签</b>");
    element.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
  });
  await expect(editor(page)).toHaveText("粗体 <b>标签</b>");
  expect(await editorHtml(page)).not.toMatch(/<(b|img|script)\b/);
  expect(await page.evaluate(() => (window as unknown as { __pwned?: boolean }).__pwned)).toBeUndefined();
  await editor(page).press("End");
  await editor(page).pressSequentially("！");
  await editor(page).press("Enter");
  await expect.poll(() => sent(page)).toEqual([{ via: "send", text: "粗体 <b>标签</b>！", attachments: [] }]);
});

test("formatting keys add no markup", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially("普通文字");
  await editor(page).press("Control+a");
  await editor(page).press("Control+b");
  await editor(page).press("Control+i");
  await expect(editor(page)).toHaveText("普通文字");
  expect(await editorHtml(page)).toBe("普通文字");
});

test("typed text that looks like a directive stays plain text", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await editor(page).pressSequentially(":skill[x]{name=y} :file[a]{path=/b}");
  await expect(editor(page).locator("[data-directive]")).toHaveCount(0);
  await editor(page).press("Enter");
  await expect.poll(() => sent(page)).toEqual([{ via: "send", text: ":skill[x]{name=y} :file[a]{path=/b}", attachments: [] }]);
});

test("the mention list needs a working folder, opens only at the start or after white space", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const list = page.getByRole("dialog", { name: "工作目录文件" });
  await editor(page).pressSequentially("@");
  await expect(list).toContainText("请先在下方选择工作目录");
  await editor(page).press("Backspace");
  await chooseWorkDir(page, "workspace", "demo");
  await editor(page).click();
  await editor(page).pressSequentially("mail@app");
  await expect(list).toHaveCount(0);
  await editor(page).pressSequentially(" ＠zzz");
  await expect(list).toContainText("无匹配文件");
  for (let i = 0; i < 3; i++) await editor(page).press("Backspace");
  await expect(list.getByRole("option", { name: /README\.md/ })).toBeVisible();
  await editor(page).press("Escape");
  await expect(list).toHaveCount(0);
});

test("Escape closes the mention list also without entries, and the editor takes the next click", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  const list = page.getByRole("dialog", { name: "工作目录文件" });
  const closeWithEscape = async (typed: string, shown: string) => {
    await editor(page).pressSequentially(typed);
    await expect(list).toContainText(shown);
    await editor(page).press("Escape");
    await expect(list).toHaveCount(0);
    await editor(page).click();
  };
  await closeWithEscape("@", "请先在下方选择工作目录");
  await editor(page).press("Backspace");
  await chooseWorkDir(page, "workspace", "demo");
  await editor(page).click();
  await closeWithEscape("@zzz", "无匹配文件");
  await editor(page).pressSequentially(" 好");
  await expect(editor(page)).toHaveText("@zzz 好");
});

test("file names with brackets and quotes become whole chips, and the editor goes on working", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await chooseWorkDir(page, "workspace", "demo");
  await editor(page).click();
  await editor(page).pressSequentially("看看 ");
  await mentionFile(page, "终稿", '报告 [终稿] "v2".md');
  const chip = editor(page).locator("[data-directive]");
  await expect(chip).toHaveCount(1);
  await expect(chip).toHaveText('报告 [终稿] "v2".md');
  await editor(page).pressSequentially("和 ");
  await mentionFile(page, "app", "App.tsx");
  await editor(page).pressSequentially("吧");
  await editor(page).press("Enter");
  await expect
    .poll(() => sent(page))
    .toEqual([
      {
        via: "send",
        text: '看看 :file[docs/报告 [终稿] "v2".md]{path=/workspace/demo/docs/报告 [终稿] "v2".md} 和 :file[src/App.tsx]{path=/workspace/demo/src/App.tsx} 吧',
        attachments: [],
      },
    ]);
});

test("the /goal command replaces its trigger; the skill picker inserts a chip once", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl, {
    contextItems: [
      { type: "skill", name: "report", title: '报告助手 "终稿" [v2]', description: "写报告", path: "/k/report/SKILL.md", missing: ["python3"] },
      { type: "sop", name: "release", title: "发版流程", description: "发版前检查", path: "/s/release.md", missing: [] },
    ],
  });
  await editor(page).pressSequentially("/go");
  await page.getByRole("listbox", { name: "命令" }).getByRole("option", { name: /设定并启动目标/ }).waitFor();
  await editor(page).press("Enter");
  await expect(editor(page)).toHaveText("/goal ");
  await editor(page).pressSequentially("整理");

  for (let i = 0; i < 2; i++) {
    await page.getByRole("button", { name: "Skill · SOP" }).click();
    const picker = page.getByRole("dialog", { name: "插入 Skill / SOP" });
    await expect(picker.getByRole("group", { name: "SKILL" }).getByLabel("缺少: python3")).toBeVisible();
    await picker.getByRole("button", { name: /报告助手/ }).click();
  }
  await expect(editor(page).locator("[data-directive]")).toHaveCount(1);
  await editor(page).press("Enter");
  await expect
    .poll(() => sent(page))
    .toEqual([{ via: "send", text: '/goal 整理:skill[报告助手 "终稿" [v2]]{name=report}', attachments: [] }]);
});

test("a skill shows its own icon in the picker and on its chip; an SOP a file icon", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl, {
    contextItems: [
      { type: "skill", name: "pptx", title: "演示文稿", description: "做幻灯片", path: "/k/pptx/SKILL.md", missing: [] },
      { type: "skill", name: "notes", title: "纪要", description: "", path: "/k/notes/SKILL.md", missing: [] },
      { type: "sop", name: "release", title: "发版流程", description: "", path: "/s/release.md", missing: [] },
    ],
  });
  await page.getByRole("button", { name: "Skill · SOP" }).click();
  const picker = page.getByRole("dialog", { name: "插入 Skill / SOP" });
  const skills = picker.getByRole("group", { name: "SKILL" });
  const icons = skills.locator("[data-skill-icon]");
  await expect(icons).toHaveCount(2);
  await expect(icons.nth(0)).toHaveAttribute("data-skill-icon", "PPT");
  await expect(icons.nth(1)).toHaveAttribute("data-skill-icon", "notes");
  await expect(picker.getByRole("group", { name: "SOP" }).locator("[data-skill-icon]")).toHaveCount(0);
  await skills.getByRole("button", { name: /演示文稿/ }).click();

  const chip = editor(page).locator('[data-chip-type="skill"]');
  await expect(chip).toHaveText("演示文稿");
  await expect(chip.locator("svg")).toHaveAttribute("data-skill-icon", "PPT");
});

test("the mention list says 加载中… until the folder search answers, then 该目录暂无文件 for an empty answer", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await chooseWorkDir(page, "workspace", "demo");
  const held = await holdRoute(page, "/api/fs/search");
  await editor(page).click();
  await editor(page).pressSequentially("@");
  await held.asked;
  const list = page.getByRole("dialog", { name: "工作目录文件" });
  await expect(list).toContainText("加载中…");
  await expect(list).not.toContainText("该目录暂无文件");
  held.release({ json: { entries: [] } });
  await expect(list).toContainText("该目录暂无文件");
  await expect(list).not.toContainText("加载中…");
});
