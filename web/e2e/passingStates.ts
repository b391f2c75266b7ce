// States that last a moment only ("已复制", a clock's running title): a busy machine's polling can
// step over them, so the page records every value they take from the moment a test starts watching.
import type { Page } from "@playwright/test";

type Read = "text" | "title";

/** Records, from now on, what `read` gives for each element matching `selector`; the answer lists every value seen. */
export async function watchStates(page: Page, selector: string, read: Read): Promise<() => Promise<string[]>> {
  const key = `${read} ${selector}`;
  await page.evaluate(
    ({ key, selector, read }) => {
      const store = ((window as unknown as { passingStates?: Record<string, string[]> }).passingStates ??= {});
      const seen = (store[key] ??= []);
      const look = () => {
        for (const element of document.querySelectorAll(selector)) {
          const value = read === "text" ? element.textContent?.trim() ?? "" : element.getAttribute("title") ?? "";
          if (!seen.includes(value)) seen.push(value);
        }
      };
      new MutationObserver(look).observe(document.body, { subtree: true, childList: true, characterData: true, attributes: true });
      look();
    },
    { key, selector, read },
  );
  return () => page.evaluate((key) => (window as unknown as { passingStates?: Record<string, string[]> }).passingStates?.[key] ?? [], key);
}
