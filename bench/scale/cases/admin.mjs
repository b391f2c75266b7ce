// The administration lists that share one list component, each with a growing number of
// entries answered from the page.
import { elementCount, scrollP95 } from "../../lib/page-metrics.mjs";

const LISTS = [
  {
    page: "schedule",
    route: "**/api/schedules",
    card: "[data-task]",
    record: (n) => ({
      id: `t-${n}`,
      name: `每日巡检 ${n}`,
      type: n % 2 ? "http_monitor" : "agent_task",
      enabled: n % 3 !== 0,
      trigger_type: "interval",
      trigger_config: { minutes: 30 },
      action_config: { model: "deepseek-chat" },
      notify_config: {},
      last_status: "success",
      next_run_at: "2026-03-01T08:00:00Z",
      last_run_at: "2026-03-01T07:30:00Z",
    }),
  },
  {
    page: "mcp",
    route: "**/api/mcp/servers",
    card: "[data-mcp]",
    record: (n) => ({ id: `m-${n}`, name: `server-${n}`, transport: "stdio", command: "npx", args: ["tool", String(n)], enabled: n % 4 !== 0, status: "connected" }),
  },
  {
    page: "webhooks",
    route: "**/api/webhooks",
    card: "[data-webhook]",
    record: (n) => ({ id: `w-${n}`, name: `通知 ${n}`, type: ["feishu", "dingtalk", "custom"][n % 3], url: `https://hooks.example.invalid/${n}`, created_at: "2026-01-01T00:00:00Z" }),
  },
];

export default LISTS.map((list) => ({
  name: `admin-${list.page}`,
  about: `"/manage/${list.page}": content settled, scroll of the page`,
  sizes: [100, 10_000],
  async measure({ openPage, baseUrl, size }) {
    const page = await openPage();
    const body = JSON.stringify({ items: Array.from({ length: size }, (_, n) => list.record(n)) });
    await page.route(list.route, (route) => (route.request().method() === "GET" ? route.fulfill({ contentType: "application/json", body }) : route.fallback()));
    const started = Date.now();
    await page.goto(`${baseUrl}/manage/${list.page}`);
    await page.locator(list.card).first().waitFor({ timeout: 300_000 });
    // Settled: the cards' entrances are over (endless ones, such as a spinner, aside) and two frames have drawn them.
    await page.evaluate(() =>
      Promise.all(
        document
          .getAnimations()
          .filter((one) => one.effect?.getComputedTiming().endTime !== Infinity)
          .map((one) => one.finished),
      ),
    );
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const contentMs = Date.now() - started;
    const elements = await elementCount(page);
    const scroll = await scrollP95(page, "[data-admin-page]");
    await page.close();
    return { contentMs, elements, scrollP95: scroll };
  },
}));
