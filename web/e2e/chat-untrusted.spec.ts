import { expect, test } from "./fixtures";
import { answers, finishedAnswers, openChat, openNewConversation, send } from "./chat-helpers";

// Every payload calls the page's trap if it ever runs.
const PAYLOAD = [
  "#echo 原文如下",
  "<script>window.__trap('script')</script>",
  '<img src="x" onerror="window.__trap(\'img\')">',
  '<svg onload="window.__trap(\'svg-onload\')"><script>window.__trap(\'svg-script\')</script></svg>',
  '<iframe srcdoc="<script>parent.__trap(\'iframe\')</script>"></iframe>',
  "[点我](javascript:window.__trap('link'))",
  '<a href="javascript:window.__trap(\'raw-link\')">原始链接</a>',
  "![图](javascript:window.__trap('image'))",
  "```mermaid",
  "graph TD",
  "  A[\"<img src=x onerror=window.__trap('mermaid')>\"] --> B",
  "  click A call window.__trap('mermaid-click')",
  "```",
].join("\n\n");

test.beforeEach(async ({ page }) => {
  await page.addInitScript(() => {
    const calls: string[] = [];
    Object.defineProperty(window, "__trapCalls", { value: calls });
    Object.defineProperty(window, "__trap", { value: (name: string) => calls.push(name) });
  });
});

async function expectNothingRan(page: import("@playwright/test").Page): Promise<void> {
  const transcript = page.locator("[data-transcript]");
  await expect(transcript.locator("script")).toHaveCount(0);
  await expect(transcript.locator('a[href^="javascript:" i], [onerror], [onload], iframe')).toHaveCount(0);
  for (const link of await transcript.locator("a").all()) await link.click({ modifiers: [] }).catch(() => undefined);
  for (const node of await transcript.locator('[role="img"] *').all()) await node.click({ force: true }).catch(() => undefined);
  await page.waitForTimeout(500);
  expect(await page.evaluate(() => (window as unknown as { __trapCalls: string[] }).__trapCalls)).toEqual([]);
}

test("raw HTML, script links and script-bearing SVG in messages, answers, tool outputs and history never run", async ({ page }) => {
  await openNewConversation(page);
  await send(page, PAYLOAD);
  await expect(finishedAnswers(page)).toHaveCount(1);
  const answer = answers(page).first();
  await expect(answer.locator(".korvel-markdown").getByText("点我", { exact: true })).toBeVisible();
  await answer.locator("[data-processed-header]").click();
  await answer.locator("[data-turn-group] [data-step-line] > button").first().click();
  await expect(answer.locator("[data-turn-group] [data-step-output]").first()).toContainText("<script>window.__trap('script')</script>");
  await expect(page.locator('[data-message-role="user"]')).toContainText('<img src="x" onerror=');
  await expect(answer.locator('[role="img"], [data-mermaid-failed]').first()).toBeAttached({ timeout: 15_000 });
  await expectNothingRan(page);

  const thread = new URL(page.url()).pathname;
  await openChat(page, thread);
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect(answers(page).first().locator(".korvel-markdown").getByText("点我", { exact: true })).toBeVisible();
  await expectNothingRan(page);
});
