import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { answers, finishedAnswers, openChat, openNewConversation, seedConversation, send, sendOnServer } from "./chat-helpers";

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

/** Checks the transcript holds nothing that runs, then clicks what could: links and diagram nodes. */
async function expectNothingRan(page: Page): Promise<void> {
  const transcript = page.locator("[data-transcript]");
  await expect(transcript.locator("script")).toHaveCount(0);
  await expect(transcript.locator('a[href^="javascript:" i], [onerror], [onload], iframe')).toHaveCount(0);
  for (const link of await transcript.locator("a").all()) await link.click({ timeout: 1_000 }).catch(() => undefined);
  for (const node of await transcript.locator('[role="img"] g.node').all()) await node.click({ force: true, timeout: 1_000 }).catch(() => undefined);
  // Handlers run within the click; two frames let anything queued by them run too.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  expect(await page.evaluate(() => (window as unknown as { __trapCalls: string[] }).__trapCalls)).toEqual([]);
}

test("raw HTML, script links and script-bearing SVG in a sent message, its answer and tool outputs never run", async ({ page }) => {
  await openNewConversation(page);
  await send(page, PAYLOAD);
  await expect(finishedAnswers(page)).toHaveCount(1);
  const answer = answers(page).first();
  await expect(answer.locator(".korvel-markdown").getByText("点我", { exact: true })).toBeVisible();
  await answer.locator("[data-processed-header]").click();
  await answer.locator("[data-turn-group] [data-step-line] > button").first().click();
  await expect(answer.locator("[data-turn-group] [data-step-output]").first()).toContainText("<script>window.__trap('script')</script>");
  await expect(page.locator('[data-message-role="user"]')).toContainText('<img src="x" onerror=');
  await expect(answer.locator('[role="img"], [data-mermaid-failed]').first()).toBeAttached();
  await expectNothingRan(page);
});

test("the same payload loaded from the history never runs either", async ({ page, standin }) => {
  const thread = await seedConversation(standin, "不可信内容", 0);
  await sendOnServer(standin, thread, PAYLOAD);
  await openChat(page, `/c/${thread}`);
  await expect(finishedAnswers(page)).toHaveCount(1);
  const answer = answers(page).first();
  await expect(answer.locator(".korvel-markdown").getByText("点我", { exact: true })).toBeVisible();
  await expect(answer.locator('[role="img"], [data-mermaid-failed]').first()).toBeAttached();
  await expectNothingRan(page);
});
