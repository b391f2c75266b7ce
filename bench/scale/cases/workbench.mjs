// The workbench's file tree with one folder of a growing number of entries, answered from the
// page, beside the chat composer.
import { elementCount, keyPaintTimes, percentile, scrollP95 } from "../../lib/page-metrics.mjs";

const ROOT = "/workspace/demo";
const BIG = `${ROOT}/big`;

export default {
  name: "workbench-tree",
  about: "one folder opened in the tree: its first entry, scroll of the tree, typing in the composer with the tree open",
  sizes: [100, 50_000],
  async measure({ openPage, baseUrl, size }) {
    const page = await openPage();
    const big = JSON.stringify({
      path: BIG,
      parent: ROOT,
      entries: Array.from({ length: size }, (_, n) => ({ name: `module-${n}.ts`, path: `${BIG}/module-${n}.ts`, is_dir: false })),
    });
    await page.route("**/api/fs/list?**", (route) => {
      const path = new URL(route.request().url()).searchParams.get("path");
      if (path === BIG) return route.fulfill({ contentType: "application/json", body: big });
      if (path === ROOT) return route.fulfill({ json: { path: ROOT, parent: "/workspace", entries: [{ name: "big", path: BIG, is_dir: true }] } });
      return route.fallback();
    });
    await page.goto(`${baseUrl}/`);
    await page.getByRole("button", { name: "新建对话" }).click();
    await page.locator("[data-chat-area] > header").click();
    await page.keyboard.press("Control+b");
    const folder = page.locator(`[data-tree-path="${BIG}"]`);
    await folder.waitFor({ timeout: 60_000 });
    const started = Date.now();
    await folder.click();
    await page.locator(`[data-tree-path="${BIG}/module-0.ts"]`).waitFor({ timeout: 300_000 });
    const contentMs = Date.now() - started;
    const elements = await elementCount(page);
    const scroll = await scrollP95(page, "[data-file-tree] div:has(> [role=tree]), [data-file-tree] [role=tree]");
    await page.getByLabel("消息输入框").click();
    const keyP95 = percentile(await keyPaintTimes(page, "open the tree"), 0.95);
    await page.close();
    return { contentMs, elements, scrollP95: scroll, keyP95 };
  },
};
