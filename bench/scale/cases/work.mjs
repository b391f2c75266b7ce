// The Work project page with a growing number of requirements, answered from the page.
import { elementCount, keyPaintTimes, percentile, scrollP95 } from "../../lib/page-metrics.mjs";
import { requirement } from "../requirements.mjs";

export default {
  name: "work-requirements",
  about: "project page: first row, scroll of the table, typing in its search field",
  sizes: [100, 10_000],
  async measure({ openPage, baseUrl, size }) {
    const page = await openPage();
    const body = JSON.stringify({ items: Array.from({ length: size }, (_, n) => requirement(n)) });
    await page.route("**/api/work/projects/p-site/requirements", (route) => route.fulfill({ contentType: "application/json", body }));
    const started = Date.now();
    await page.goto(`${baseUrl}/work/p-site`);
    await page.locator("[data-requirement-id]").first().waitFor({ timeout: 300_000 });
    const contentMs = Date.now() - started;
    const elements = await elementCount(page);
    const scroll = await scrollP95(page, "[data-project-page] div:has(> table)");
    await page.getByPlaceholder("搜索任务名称或描述…").click();
    const keyP95 = percentile(await keyPaintTimes(page, "导航与页脚"), 0.95);
    await page.close();
    return { contentMs, elements, scrollP95: scroll, keyP95 };
  },
};
