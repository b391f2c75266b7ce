// Disabled entries of the administration pages stay dimmed once their entrance has run.
import type { Locator } from "@playwright/test";
import { expect, test } from "./fixtures";

/** The entry's opacity after every animation on it has finished. */
function settledOpacity(entry: Locator): Promise<string> {
  return entry.evaluate(async (element) => {
    await Promise.all(element.getAnimations().map((animation) => animation.finished));
    return getComputedStyle(element).opacity;
  });
}

for (const { what, path, disabled, enabled, opacity } of [
  { what: "a disabled skill row", path: "/manage/skill", disabled: '[data-skill="pptx"]', enabled: '[data-skill="pdf"]', opacity: "0.65" },
  { what: "a disabled MCP server card", path: "/manage/mcp", disabled: '[data-mcp="m-off"]', enabled: '[data-mcp="m-fs"]', opacity: "0.85" },
  { what: "a disabled channel card", path: "/manage/channels", disabled: '[data-channel-card="ch-slack"]', enabled: '[data-channel-card="ch-wecom-01"]', opacity: "0.85" },
]) {
  test(`${what} is drawn at ${opacity} opacity after its entrance, an enabled one at full`, async ({ page }) => {
    await page.goto(path);
    await expect(page.locator(disabled)).toBeVisible();
    expect(await settledOpacity(page.locator(disabled))).toBe(opacity);
    expect(await settledOpacity(page.locator(enabled))).toBe("1");
  });
}

test("a disabled skill's icon is dimmed", async ({ page }) => {
  await page.goto("/manage/skill");
  await expect(page.locator('[data-skill="pptx"] [data-skill-icon]')).toHaveCSS("filter", /grayscale/);
  await expect(page.locator('[data-skill="pdf"] [data-skill-icon]')).toHaveCSS("filter", "none");
});
