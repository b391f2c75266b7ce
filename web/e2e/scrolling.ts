// Windowed lists measure their rows as they draw them, so the list may grow after a scroll to its
// end: the end is sought again until the wanted row holds in view.
import { expect, type Locator } from "@playwright/test";

export async function scrollToEnd(scroller: Locator, last: Locator, timeout = 20_000): Promise<void> {
  await expect(async () => {
    await scroller.evaluate((box) => (box.scrollTop = box.scrollHeight));
    await expect(last).toBeInViewport({ timeout: 1_000 });
  }).toPass({ timeout });
}
