// Every main page, and the dialogs and menus a user opens from them, checked by axe-core in
// both themes: no serious or critical violation in our own markup.
import AxeBuilder from "@axe-core/playwright";
import type { Page } from "@playwright/test";
import { composer, finishedAnswers, openChat, openNewConversation, seedConversation, send } from "./chat-helpers";
import { expect, test } from "./fixtures";
import type { Standin } from "./standin";

// Contrast is left out: the theme's colour tokens decide it, and they are fixed as they are.
const DISABLED_RULES = ["color-contrast"];

// Markup that is not ours: the terminal emulator's own layers and helper elements.
const THIRD_PARTY = [".xterm"];

interface Case {
  name: string;
  /** Brings the page to the state to check. */
  open: (page: Page, standin: Standin) => Promise<void>;
}

const adminPage = (key: string): Case => ({
  name: `administration page ${key}`,
  open: async (page) => {
    await page.goto(`/manage/${key}`);
    await expect(page.locator(`main[data-admin-page="${key}"]`)).not.toBeEmpty();
    await expect(page.getByText("加载中…")).toHaveCount(0);
  },
});

async function openDialog(page: Page, path: string, opener: string, dialog: string | RegExp): Promise<void> {
  await page.goto(path);
  await page.getByRole("button", { name: opener, exact: true }).first().click();
  await expect(page.getByRole("dialog", { name: dialog })).toBeVisible();
}

async function conversationWithAnswer(page: Page, standin: Standin): Promise<void> {
  const thread = await seedConversation(standin, "检查", 2);
  await openChat(page, `/c/${thread}`);
  await expect(page.locator('[data-message-role="assistant"][data-streaming="false"]').first()).toBeVisible();
}

const CASES: Case[] = [
  { name: "chat: a new conversation", open: (page) => openChat(page) },
  { name: "chat: a conversation with answers", open: conversationWithAnswer },
  {
    name: "chat: the terminal panel",
    open: async (page) => {
      await openChat(page);
      await page.getByRole("button", { name: "终端 (Cmd/Ctrl+`)" }).click();
      await expect(page.getByRole("tab", { name: "终端 1" })).toBeVisible();
    },
  },
  {
    name: "chat: the model picker",
    open: async (page) => {
      await openChat(page);
      await page.getByRole("button", { name: /^选择模型，当前为/ }).click();
      await expect(page.getByRole("listbox", { name: "模型" })).toBeVisible();
    },
  },
  {
    name: "chat: the file mention list",
    open: async (page) => {
      await openChat(page);
      await composer(page).click();
      await page.keyboard.type("@a");
      await expect(page.getByText("请先在下方选择工作目录")).toBeVisible();
    },
  },
  {
    name: "chat: the Workbench with its file tree and a file",
    open: async (page) => {
      await openNewConversation(page);
      await send(page, "#files-9");
      await finishedAnswers(page).locator("[data-file-cards]").getByRole("button", { name: "打开 chart.py" }).click();
      await page.getByRole("button", { name: "打开目录树" }).click();
      await expect(page.locator("[data-file-tree] [data-tree-path]").first()).toBeVisible();
    },
  },
  { name: "chat: the memory dialog", open: (page) => openDialog(page, "/", "记忆", "记忆") },
  { name: "chat: the folder picker", open: (page) => openDialog(page, "/", "选择工作目录", "选择工作目录") },
  {
    name: "the quick switcher",
    open: async (page) => {
      await openChat(page);
      await page.keyboard.press("Control+u");
      await expect(page.getByRole("dialog")).toBeVisible();
    },
  },
  {
    name: "a conversation row's menu",
    open: async (page, standin) => {
      await conversationWithAnswer(page, standin);
      await page.locator("[data-sidebar] [data-thread-id]").first().hover();
      await page.locator("[data-sidebar] [data-thread-id]").first().getByRole("button", { name: "更多" }).click();
      await expect(page.getByRole("menu")).toBeVisible();
    },
  },
  {
    name: "work: the projects",
    open: async (page) => {
      await page.goto("/work");
      await expect(page.locator('main[data-column="main"]')).not.toBeEmpty();
    },
  },
  { name: "work: the new-project dialog", open: (page) => openDialog(page, "/work", "新建项目", /新建项目/) },
  {
    name: "work: a project's requirements",
    open: async (page) => {
      await page.goto("/work/p-korvel");
      await expect(page.getByRole("button", { name: "新建需求" }).first()).toBeVisible();
    },
  },
  {
    name: "work: the new-requirement dialog's runtime menu",
    open: async (page) => {
      await openDialog(page, "/work/p-korvel", "新建需求", /新建需求/);
      await page.getByRole("button", { name: "执行环境" }).click();
      await expect(page.getByRole("menu")).toBeVisible();
    },
  },
  {
    name: "work: a requirement",
    open: async (page) => {
      await page.goto("/work/p-korvel/r-login");
      await expect(page.locator('[data-requirement-page="r-login"]')).toBeVisible();
    },
  },
  {
    name: "article writing",
    open: async (page) => {
      await page.goto("/");
      await page.getByRole("tablist", { name: "模式" }).getByRole("tab", { name: "写作" }).click();
      await expect(page.locator('main[data-column="main"]')).not.toBeEmpty();
    },
  },
  ...["settings", "env", "tools", "schedule", "updates", "sop", "mcp", "skill", "runtime", "browser", "channels", "webhooks", "llm"].map(adminPage),
  { name: "llm: the custom-provider dialog", open: (page) => openDialog(page, "/manage/llm", "添加供应商", "添加自定义供应商") },
  {
    name: "llm: a provider's dialog",
    open: async (page) => {
      await page.goto("/manage/llm");
      await page.locator('[data-provider="openrouter"]').click();
      await expect(page.locator("[data-provider-dialog]")).toBeVisible();
    },
  },
  {
    name: "tools: a tool's dialog",
    open: async (page) => {
      await page.goto("/manage/tools");
      await page.locator('[data-tool="web_search"]').click();
      await expect(page.getByRole("dialog")).toBeVisible();
    },
  },
  {
    name: "sop: the viewer",
    open: async (page) => {
      await page.goto("/manage/sop");
      await page.locator('[data-sop="release"]').click();
      await expect(page.locator("[data-sop-viewer] table")).toBeVisible();
    },
  },
];

async function violations(page: Page): Promise<string[]> {
  const builder = new AxeBuilder({ page }).withTags(["wcag2a", "wcag2aa", "best-practice"]).disableRules(DISABLED_RULES);
  for (const selector of THIRD_PARTY) builder.exclude(selector);
  const { violations: found } = await builder.analyze();
  return found
    .filter((violation) => violation.impact === "serious" || violation.impact === "critical")
    .flatMap((violation) => violation.nodes.map((node) => `${violation.id}: ${node.target.join(" ")}`));
}

for (const { name, open } of CASES) {
  test(`${name}: no serious or critical violation, light and dark`, async ({ page, standin }) => {
    await page.setViewportSize({ width: 1280, height: 800 });
    await open(page, standin);
    for (const theme of ["light", "dark"]) {
      await page.evaluate((applied) => document.documentElement.setAttribute("data-theme", applied), theme);
      expect(await violations(page), theme).toEqual([]);
    }
  });
}
