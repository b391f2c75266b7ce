// Lists that load say so until the server has answered: never their empty text before an empty
// answer, and after a failed first load their error instead.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { holdRoute } from "./held-routes";

interface ListPage {
  key: string;
  route: string;
  loading: string;
  empty: string;
  /** An answer with no entries, in the route's own shape. */
  none: unknown;
}

const NO_ITEMS = { items: [] };

const ADMIN_PAGES: ListPage[] = [
  { key: "channels", route: "/api/channels", loading: "加载中…", empty: "暂无接入的账号", none: NO_ITEMS },
  { key: "webhooks", route: "/api/webhooks", loading: "加载中…", empty: "暂无 Webhook 预设，点击右上角「新建 Webhook」开始", none: NO_ITEMS },
  { key: "schedule", route: "/api/schedules", loading: "加载中…", empty: "暂无定时任务，点击右上角「新建任务」开始", none: NO_ITEMS },
  { key: "mcp", route: "/api/mcp/servers", loading: "加载中…", empty: "暂无 MCP server", none: NO_ITEMS },
  { key: "skill", route: "/api/skills", loading: "加载中…", empty: "No skills installed", none: { skills: [] } },
  { key: "sop", route: "/api/sops", loading: "加载 SOP…", empty: "No SOPs found", none: NO_ITEMS },
  { key: "runtime", route: "/api/work/runtimes", loading: "加载中…", empty: "未发现 Runtime", none: NO_ITEMS },
];

const area = (page: Page, key: string) => page.locator(`[data-admin-page="${key}"]`);

test("each administration page shows its loading text while its list is held, then the empty text of an empty answer", async ({ page }) => {
  for (const list of ADMIN_PAGES) {
    await test.step(list.key, async () => {
      const held = await holdRoute(page, list.route);
      await page.goto(`/manage/${list.key}`);
      await held.asked;
      await expect(area(page, list.key).getByText(list.loading, { exact: true })).toBeVisible();
      await expect(area(page, list.key).getByText(list.empty)).toHaveCount(0);
      held.release({ json: list.none });
      await expect(area(page, list.key).getByText(list.empty)).toBeVisible();
      await expect(area(page, list.key).getByText(list.loading, { exact: true })).toHaveCount(0);
      await page.unrouteAll();
    });
  }
});

test("after a failed first load each administration page shows the error, not the empty text", async ({ page }) => {
  for (const list of ADMIN_PAGES) {
    await test.step(list.key, async () => {
      const held = await holdRoute(page, list.route);
      held.release({ status: 500, json: { detail: "down" } });
      await page.goto(`/manage/${list.key}`);
      await expect(area(page, list.key).getByRole("alert")).toContainText("500");
      await expect(area(page, list.key).getByText(list.empty)).toHaveCount(0);
      await expect(area(page, list.key).getByText(list.loading, { exact: true })).toHaveCount(0);
      await page.unrouteAll();
    });
  }
});

test("a held answer that comes with entries shows them in place of the loading text", async ({ page }) => {
  const held = await holdRoute(page, "/api/channels");
  await page.goto("/manage/channels");
  await held.asked;
  await expect(area(page, "channels").getByText("加载中…", { exact: true })).toBeVisible();
  held.release();
  await expect(page.locator("[data-channel-card]")).toHaveCount(4);
  await expect(area(page, "channels").getByText("加载中…", { exact: true })).toHaveCount(0);
});

test("Work: the view and the sidebar say 加载中… until the projects answer, then the empty state", async ({ page }) => {
  const held = await holdRoute(page, "/api/work/projects");
  await page.goto("/work");
  await held.asked;
  const sidebar = page.locator("[data-sidebar]");
  await expect(sidebar.getByText("加载中…", { exact: true })).toBeVisible();
  await expect(page.getByRole("main").getByText("加载中…", { exact: true })).toBeVisible();
  await expect(page.getByText("还没有 Work 项目")).toHaveCount(0);
  await expect(page.getByText("创建 Work 项目")).toHaveCount(0);
  held.release({ json: NO_ITEMS });
  await expect(sidebar.getByText("还没有 Work 项目")).toBeVisible();
  await expect(page.getByText("创建 Work 项目")).toBeVisible();
  await expect(page.getByText("加载中…", { exact: true })).toHaveCount(0);
});

test("Work: a project page says 加载中… until its requirements answer, then 还没有需求", async ({ page }) => {
  const held = await holdRoute(page, "/api/work/projects/p-site/requirements");
  await page.goto("/work/p-site");
  await held.asked;
  const projectPage = page.locator("[data-project-page]");
  await expect(projectPage.getByText("加载中…", { exact: true })).toBeVisible();
  await expect(projectPage.getByText("还没有需求")).toHaveCount(0);
  held.release({ json: NO_ITEMS });
  await expect(projectPage.getByText("还没有需求")).toBeVisible();
  await expect(projectPage.getByText("加载中…", { exact: true })).toHaveCount(0);
});

test("the sidebar says 加载中… until the first page of conversations, then No conversations for an empty one", async ({ page }) => {
  const held = await holdRoute(page, "/api/threads");
  await page.goto("/");
  await held.asked;
  const sidebar = page.locator("[data-sidebar]");
  await expect(sidebar.getByText("加载中…", { exact: true })).toBeVisible();
  await expect(sidebar.getByText("No conversations")).toHaveCount(0);
  held.release({ json: { items: [], has_more: false, next_cursor: null } });
  await expect(sidebar.getByText("No conversations")).toBeVisible();
  await expect(sidebar.getByText("加载中…", { exact: true })).toHaveCount(0);
});

test("the composer's model picker says 加载中… until the catalogue answers, then the models", async ({ page }) => {
  const held = await holdRoute(page, "/api/models");
  await page.goto("/");
  await held.asked;
  await page.getByRole("button", { name: /^选择模型/ }).click();
  const list = page.getByRole("listbox", { name: "模型" });
  await expect(list.getByText("加载中…", { exact: true })).toBeVisible();
  await expect(list.getByText("无匹配模型")).toHaveCount(0);
  held.release();
  await expect(list.getByRole("option").first()).toBeVisible();
  await expect(list.getByText("加载中…", { exact: true })).toHaveCount(0);
});

test("the Work model chooser says 加载中… until the catalogue answers, then offers its models", async ({ page }) => {
  const held = await holdRoute(page, "/api/providers");
  await page.goto("/work/p-korvel/r-login");
  await held.asked;
  const chooser = page.getByRole("button", { name: "执行模型" });
  await expect(chooser).toHaveText("加载中…");
  await expect(chooser).toBeDisabled();
  held.release();
  await expect(chooser).not.toHaveText("加载中…");
  await expect(chooser).toBeEnabled();
});

test("a requirement page's run versions and activity say so until the activity answers, then 暂无记录 and 暂无执行记录", async ({ page }) => {
  const held = await holdRoute(page, "/api/work/requirements/r-login/activities");
  await page.goto("/work/p-korvel/r-login");
  await held.asked;
  const versions = page.locator("aside").filter({ hasText: "运行版本" });
  await expect(versions.getByRole("status").filter({ hasText: "加载中…" })).toBeVisible();
  await expect(page.getByText("暂无记录")).toHaveCount(0);
  await expect(page.getByText("暂无执行记录")).toHaveCount(0);
  held.release({ json: { runs: [], items: [] } });
  await expect(versions.getByText("暂无记录")).toBeVisible();
  await expect(page.getByText("暂无执行记录")).toBeVisible();
  await expect(versions.getByRole("status").filter({ hasText: "加载中…" })).toHaveCount(0);
});

interface CountedPage {
  name: string;
  address: string;
  route: string;
  /** The counts as they read once the stand-in has answered. */
  counts: string[];
}

const COUNTED_PAGES: CountedPage[] = [
  { name: "channels", address: "/manage/channels", route: "/api/channels", counts: ["4 channels · 3 enabled"] },
  { name: "runtime", address: "/manage/runtime", route: "/api/work/runtimes", counts: ["3 个 Runtime", "2 个可用"] },
  { name: "work project", address: "/work/p-korvel", route: "/api/work/projects/p-korvel/requirements", counts: ["4 项需求", "2 已完成", "4 / 4"] },
];

/** Any count of nothing: a zero standing alone before its noun. */
const ZERO_COUNT = /(^|\D)0 ?(channels|enabled|个|项|已完成|\/)/;

test("counts above a list stay hidden until the list answers, then read the answer", async ({ page }) => {
  for (const counted of COUNTED_PAGES) {
    await test.step(counted.name, async () => {
      const held = await holdRoute(page, counted.route);
      await page.goto(counted.address);
      await held.asked;
      await expect(page.getByRole("main").getByText("加载中…", { exact: true })).toBeVisible();
      await expect(page.getByRole("main").getByText(ZERO_COUNT)).toHaveCount(0);
      held.release();
      for (const count of counted.counts) await expect(page.getByText(count, { exact: true })).toBeVisible();
      await page.unrouteAll();
    });
  }
});
