// The Runtime and Browser pages against the stand-in.
import { expect, test } from "./fixtures";

test("runtime: the table, a failed scan's error in the path column, and the jump into Work", async ({ page }) => {
  await page.goto("/manage/runtime");
  await expect(page.getByText("3 个 Runtime")).toBeVisible();
  await expect(page.getByText("2 个可用")).toBeVisible();
  const missing = page.locator('[data-runtime="claude-cli"]');
  await expect(missing).toContainText("未找到 claude 命令");
  await expect(missing).toContainText("未安装");
  await expect(page.locator('[data-runtime="korvel"]')).toContainText("Korvel CLI内置");

  await page.locator('[data-runtime="codex-appserver"]').getByRole("button", { name: "查看详情" }).click();
  const dialog = page.locator("[data-runtime-detail]");
  await expect(dialog).toContainText("关联任务 1");
  await expect(dialog.locator('[data-runtime-task="r-cache"]')).toContainText("已完成");
  await expect(dialog.locator('[data-runtime-task="r-cache"]')).toContainText("1 次");
  await dialog.locator('[data-runtime-task="r-cache"]').click();
  await expect(page).toHaveURL(/\/work\//);
  await expect(page.locator("[data-admin-panel]")).toHaveCount(0);
  await expect(page.getByText("缓存命中率").first()).toBeVisible();
});

test("runtime: a failed load shows its banner; a failed detail closes the dialog into the banner", async ({ page, standin }) => {
  await standin.script({ route: "/api/work/runtimes", method: "GET", status: 503, times: 1 });
  await page.goto("/manage/runtime");
  await expect(page.getByRole("alert")).toHaveText("扫描失败：503 Service Unavailable");
  await page.getByRole("button", { name: "扫描" }).click();
  await expect(page.getByRole("alert")).toHaveCount(0);
  await standin.script({ route: "/api/work/runtimes/{id}/detail", status: 500, times: 1 });
  await page.locator('[data-runtime="korvel"]').getByRole("button", { name: "查看详情" }).click();
  await expect(page.getByRole("alert")).toHaveText("500 Internal Server Error");
  await expect(page.locator("[data-runtime-detail]")).toHaveCount(0);
});

test("browser: checking for at least 800 ms, a launch message and the re-check 4 s later", async ({ page }) => {
  await page.clock.install({ time: new Date("2026-12-16T09:00:00+08:00") });
  await page.goto("/manage/browser");
  // The first check runs on the ticking clock; the clock stops once it has ended.
  await expect(page.locator("[data-browser-status]")).toHaveText(/^未连接/);
  await page.clock.pauseAt(new Date("2026-12-16T09:10:00+08:00"));
  await page.getByRole("button", { name: "检测" }).click();
  await expect(page.locator("[data-browser-status]")).toHaveText("检测中…");
  await page.clock.runFor(799);
  await expect(page.locator("[data-browser-status]")).toHaveText("检测中…");
  await page.clock.runFor(1);
  await expect(page.locator("[data-browser-status]")).toHaveText("未连接 · 127.0.0.1:9222 无响应");
  await expect(page.locator('[data-figure="Status"]')).toHaveText("Disconnected");

  const statuses: string[] = [];
  page.on("request", (request) => request.url().endsWith("/api/browser/status") && statuses.push(request.url()));
  await page.getByRole("button", { name: "启动 Agent Chrome" }).click();
  await expect(page.locator("[data-browser-message]")).toHaveText("Chrome 正在启动（端口 9222），约 3 秒后可检测连接");
  await page.clock.runFor(3_999);
  expect(statuses).toHaveLength(0);
  await page.clock.runFor(1);
  await expect.poll(() => statuses.length).toBe(1);
  await page.clock.runFor(800);
  await expect(page.locator("[data-browser-status]")).toHaveText("已连接 · Chrome/131.0");
});

test("browser: a new port saves the whole configuration; failed launches and saves read in red", async ({ page, standin }) => {
  await page.goto("/manage/browser");
  await expect(page.getByLabel("Host")).toHaveValue("127.0.0.1");
  await page.getByLabel("Port").fill("9333");
  const saved = page.waitForRequest((request) => request.method() === "PUT");
  await page.getByLabel("Host").focus();
  expect((await saved).postDataJSON()).toEqual({ enabled: true, host: "127.0.0.1", port: 9333 });
  await expect(page.locator('[data-figure="Port"]')).toHaveText("9333");
  await expect(page.locator("[data-browser-message]")).toHaveText("已保存");

  await page.getByLabel("Port").fill("0");
  await page.getByLabel("Host").focus();
  await expect(page.locator("[data-browser-message]")).toHaveText("保存失败: Error: 端口须在 1 到 65535 之间");
  await expect(page.locator("[data-browser-message]")).toHaveClass(/text-red-600/);

  await standin.script({ route: "/api/browser/launch", status: 200, body: { ok: false, port: 0, error: "Chrome 未安装" }, times: 1 });
  await page.getByRole("button", { name: "启动 Agent Chrome" }).click();
  await expect(page.locator("[data-browser-message]")).toHaveText("启动失败: Chrome 未安装");
  await standin.script({ route: "/api/browser/launch", status: 500, body: "拷贝 Cookie 失败", times: 1 });
  await page.getByRole("button", { name: "重新同步登录态并启动" }).click();
  await expect(page.locator("[data-browser-message]")).toHaveText("同步失败: Error: 拷贝 Cookie 失败");
});
