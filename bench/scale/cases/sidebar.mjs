// The conversation sidebar with every conversation loaded: time until the first row shows, the
// page's elements, scrolling the list from top to bottom, and key presses in the composer.
import { elementCount, keyPaintTimes, percentile, scrollP95 } from "../../lib/page-metrics.mjs";
import { conversationPage } from "../conversations.mjs";

const LIST = "[data-sidebar] [data-thread-list]";

export default {
  name: "sidebar",
  about: "conversations loaded in the sidebar",
  sizes: [100, 1000, 10000],
  async measure({ openPage, baseUrl, size }) {
    const page = await openPage();
    try {
      // The whole list in one answer, so every conversation is loaded when the first row shows.
      await page.route(
        (url) => url.pathname === "/api/threads",
        (route) =>
          route.request().method() === "GET"
            ? route.fulfill({ json: conversationPage(size, 0, size) })
            : route.fallback(),
      );
      const started = Date.now();
      await page.goto(`${baseUrl}/`);
      await page.locator(`${LIST} [data-thread-id]`).first().waitFor({ timeout: 120_000 });
      const contentMs = Date.now() - started;
      const elements = await elementCount(page);
      const scroll = await scrollP95(page, LIST);
      await page.getByLabel("消息输入框").click();
      const keys = await keyPaintTimes(page, "sidebar-keys-typed");
      return { contentMs, elements, scrollP95: scroll, keyP95: percentile(keys, 0.95) };
    } finally {
      await page.close();
    }
  },
};
