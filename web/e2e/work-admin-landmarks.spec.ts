// Markup rules of the requirement page and the provider cards, checked with axe: the page's
// side panels are told apart by name, and a provider card's switch is not inside its button.
import AxeBuilder from "@axe-core/playwright";
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { openRequirement } from "./work-helpers";

const CASES = [
  {
    name: "the requirement page's side panels have names of their own",
    open: (page: Page) => openRequirement(page, "p-korvel", "r-docs"),
    rules: ["landmark-unique", "landmark-complementary-is-top-level"],
  },
  {
    name: "a provider card opens with one button and keeps its switch beside it",
    open: async (page: Page) => {
      await page.goto("/manage/llm");
      await expect(page.locator("[data-provider]").first()).toBeVisible();
    },
    rules: ["nested-interactive"],
  },
];

for (const one of CASES) {
  test(one.name, async ({ page }) => {
    await one.open(page);
    const results = await new AxeBuilder({ page }).withRules(one.rules).analyze();
    expect(results.violations.map((v) => `${v.id}: ${v.nodes.map((n) => n.target.join(" ")).join(", ")}`)).toEqual([]);
  });
}
