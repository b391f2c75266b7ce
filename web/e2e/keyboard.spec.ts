// Keyboard paths of a new user: where the focus goes when a dialog closes, the composer
// taking the focus so that typing goes in at once, and a dialog leaving the page behind it still.
import type { Locator, Page } from "@playwright/test";
import { composer, openChat } from "./chat-helpers";
import { expect, test } from "./fixtures";

interface DialogKind {
  name: string;
  path: string;
  /** The control that opens the dialog. */
  opener: (page: Page) => Locator;
  /** The dialog once open. */
  dialog: (page: Page) => Locator;
}

const DIALOG_KINDS: DialogKind[] = [
  {
    name: "a page's dialog (custom provider)",
    path: "/manage/llm",
    opener: (page) => page.getByRole("button", { name: "添加供应商" }),
    dialog: (page) => page.getByRole("dialog", { name: "添加自定义供应商" }),
  },
  {
    name: "a dialog opened from a card (built-in tool)",
    path: "/manage/tools",
    opener: (page) => page.locator('[data-tool="web_search"]'),
    dialog: (page) => page.getByRole("dialog", { name: "web_search" }),
  },
  {
    name: "a Work create dialog (new project)",
    path: "/work",
    opener: (page) => page.locator("[data-sidebar]").getByRole("button", { name: "新建项目", exact: true }),
    dialog: (page) => page.getByRole("dialog", { name: /新建项目/ }),
  },
  {
    name: "a document viewer (SOP)",
    path: "/manage/sop",
    opener: (page) => page.locator('[data-sop="release"]').getByRole("button", { name: "Open" }),
    dialog: (page) => page.locator("[data-sop-viewer]"),
  },
  {
    name: "the folder picker of the composer",
    path: "/",
    opener: (page) => page.getByRole("button", { name: "选择工作目录" }),
    dialog: (page) => page.getByRole("dialog", { name: "选择工作目录" }),
  },
];

for (const kind of DIALOG_KINDS) {
  test(`Escape on ${kind.name} gives the focus back to its opener`, async ({ page }) => {
    await page.goto(kind.path);
    const opener = kind.opener(page);
    await opener.focus();
    await page.keyboard.press("Enter");
    const dialog = kind.dialog(page);
    await expect(dialog).toBeVisible();
    await expect.poll(() => dialog.evaluate((box) => box.contains(document.activeElement))).toBe(true);
    await page.keyboard.press("Escape");
    await expect(dialog).toBeHidden();
    await expect(opener).toBeFocused();
  });
}

test.describe("the composer has the focus", () => {
  test("at start: text typed at once goes in", async ({ page }) => {
    await openChat(page);
    await expect(composer(page)).toBeFocused();
    await page.keyboard.type("你好");
    await expect(composer(page)).toHaveText("你好");
  });

  // [how, where from, the control that has the focus there, how the conversation is begun]
  const NEW_CONVERSATION = [
    ["Ctrl+N from another view", "/work", "新建项目", (page: Page) => page.keyboard.press("Control+n")],
    ["the button 新建对话", "/", "记忆", (page: Page) => page.getByRole("button", { name: "新建对话" }).click()],
  ] as const;
  for (const [how, path, focused, start] of NEW_CONVERSATION) {
    test(`after a new conversation begun by ${how}`, async ({ page }) => {
      await page.goto(path);
      await page.getByRole("button", { name: focused, exact: true }).first().focus();
      await start(page);
      await expect(composer(page)).toBeFocused();
      await page.keyboard.type("新的问题");
      await expect(composer(page)).toHaveText("新的问题");
    });
  }

  test("a selection over the old text does not outlive sending it", async ({ page }) => {
    await openChat(page);
    const box = composer(page);
    await box.click();
    await page.keyboard.type("旧的");
    await page.keyboard.press("Control+a");
    await page.keyboard.press("Backspace");
    await page.keyboard.type("#quick 新的");
    await page.keyboard.press("Enter");
    await expect(box).toHaveText("");
    const selection = await page.evaluate(() => {
      const current = window.getSelection();
      const editor = document.querySelector('[aria-label="消息输入框"]');
      return { collapsed: current?.isCollapsed ?? true, inEditor: !!current?.anchorNode && !!editor?.contains(current.anchorNode) };
    });
    expect(selection).toEqual({ collapsed: true, inEditor: true });
  });
});

test("a dialog leaves the page behind it where it was scrolled to", async ({ page }) => {
  await page.setViewportSize({ width: 900, height: 320 });
  await page.goto("/manage/tools");
  const list = page.locator("main[data-admin-page]");
  await expect(page.locator("[data-tool]")).toHaveCount(6);
  const scrolled = await list.evaluate((main) => {
    main.scrollTop = main.scrollHeight;
    return main.scrollTop;
  });
  expect(scrolled).toBeGreaterThan(0);
  const card = page.locator("[data-tool]").last();
  await card.evaluate((button: HTMLElement) => button.focus({ preventScroll: true }));
  await page.keyboard.press("Enter");
  await expect(page.getByRole("dialog")).toBeVisible();
  expect(await list.evaluate((main) => main.scrollTop)).toBe(scrolled);
  await page.keyboard.press("Escape");
  await expect(page.getByRole("dialog")).toBeHidden();
  await expect(card).toBeFocused();
  expect(await list.evaluate((main) => main.scrollTop)).toBe(scrolled);
});

// [page, its list's route, the card's attribute, the card's control that opens its dialog, a record]
const CARD_DIALOGS = [
  ["webhooks", "**/api/webhooks", "data-webhook", "编辑", (n: number) => ({ id: `w-${n}`, name: `预设 ${n}`, type: "custom", url: `https://example.invalid/${n}`, created_at: "2026-01-01T00:00:00Z" })],
  ["schedule", "**/api/schedules", "data-task", "编辑", (n: number) => ({ id: `t-${n}`, name: `任务 ${n}`, type: "agent_task", enabled: true, trigger_type: "interval", trigger_config: { minutes: 30 }, action_config: {}, notify_config: {} })],
] as const;

for (const [name, route, attribute, control, record] of CARD_DIALOGS) {
  test(`${name}: a card's dialog leaves the list behind it where it was scrolled to, open and closed`, async ({ page }) => {
    await page.setViewportSize({ width: 900, height: 600 });
    const items = Array.from({ length: 60 }, (_, n) => record(n));
    await page.route(route, (answer) => (answer.request().method() === "GET" ? answer.fulfill({ json: { items } }) : answer.fallback()));
    await page.goto(`/manage/${name}`);
    const list = page.locator("main[data-admin-page]");
    const card = page.locator(`[${attribute}="${items[5]!.id}"]`);
    await expect(card).toBeVisible();
    await list.evaluate((main) => (main.scrollTop = 407));
    await expect(card).toBeInViewport();
    await card.getByRole("button", { name: control, exact: true }).focus();
    await page.keyboard.press("Enter");
    await expect(page.getByRole("dialog")).toBeVisible();
    expect(await list.evaluate((main) => main.scrollTop)).toBe(407);
    await page.keyboard.press("Escape");
    await expect(page.getByRole("dialog")).toBeHidden();
    expect(await list.evaluate((main) => main.scrollTop)).toBe(407);
  });
}
