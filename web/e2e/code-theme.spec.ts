// Highlighted code in answers reads well in both themes.
import type { Locator } from "@playwright/test";
import { expect, test } from "./fixtures";
import { finishedAnswers, openNewConversation, send } from "./chat-helpers";

interface CodeColours {
  keyword: string;
  contrast: number;
}

/** The keyword's colour and its contrast ratio against the colour the code block shows behind it. */
async function colours(keyword: Locator): Promise<CodeColours> {
  return keyword.evaluate((element) => {
    const rgb = (colour: string) => (colour.match(/[\d.]+/g) ?? []).map(Number);
    const luminance = (colour: string) => {
      const [r, g, b] = rgb(colour).map((channel) => {
        const c = channel / 255;
        return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
      });
      return 0.2126 * r! + 0.7152 * g! + 0.0722 * b!;
    };
    let behind: Element | null = element;
    while (behind && rgb(getComputedStyle(behind).backgroundColor)[3] === 0) behind = behind.parentElement;
    const background = behind ? getComputedStyle(behind).backgroundColor : "rgb(255, 255, 255)";
    const keyword = getComputedStyle(element).color;
    const [light, dark] = [luminance(keyword), luminance(background)].sort((a, b) => b - a);
    return { keyword, contrast: (light! + 0.05) / (dark! + 0.05) };
  });
}

test("a code keyword has its own colour in each theme and reads against the block in both", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#echo ```ts\nconst total = 1;\n```");
  await expect(finishedAnswers(page)).toHaveCount(1);
  const keyword = finishedAnswers(page).first().locator(".hljs-keyword").first();
  await expect(keyword).toHaveText("const");

  const shown: Record<string, CodeColours> = {};
  for (const theme of ["light", "dark"]) {
    await page.evaluate((name) => document.documentElement.setAttribute("data-theme", name), theme);
    shown[theme] = await colours(keyword);
    expect(shown[theme]!.contrast, theme).toBeGreaterThanOrEqual(4.5);
  }
  expect(shown.dark!.keyword).not.toBe(shown.light!.keyword);
});
