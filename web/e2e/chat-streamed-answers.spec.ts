// A long answer being written: the transcript follows its end, stays where the user scrolled to,
// and follows again from the go-to-end button; once finished, the answer is found and copied whole.
import type { Locator, Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { answers, endHeldAnswer, finishedAnswers, openNewConversation, send, threadOf } from "./chat-helpers";
import type { Standin } from "./standin";

const transcript = (page: Page): Locator => page.locator("[data-transcript]");
const distanceToEnd = (page: Page) => transcript(page).evaluate((box) => box.scrollHeight - box.scrollTop - box.clientHeight);
const scrollTop = (page: Page) => transcript(page).evaluate((box) => box.scrollTop);

/** Waits for the end of the answer's part, then lets the next part stream. */
async function nextPart(page: Page, standin: Standin, part: number): Promise<void> {
  await expect(answers(page).getByText(`第 ${part} 部分写完。`)).toBeAttached();
  await endHeldAnswer(standin, threadOf(page));
}

/** Finds the text in the page as the browser's search does; true when it lies in the answer. */
const findInAnswer = (page: Page, text: string) =>
  page.evaluate((text) => {
    window.getSelection()?.removeAllRanges();
    const found = (window as unknown as { find: (text: string, caseSensitive: boolean, backwards: boolean, wrap: boolean) => boolean }).find(text, true, false, true);
    const node = window.getSelection()?.anchorNode;
    return found && node?.parentElement?.closest('[data-message-role="assistant"]') !== null;
  }, text);

test("a long answer being written is followed at its end, left where the user scrolled, followed again from the button, and found and copied whole", async ({ page, context, standin }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openNewConversation(page);
  await send(page, "#long-hold-20");
  const answer = answers(page).first();

  // The first part has come: the transcript has followed it to its end.
  await expect(answer.getByText("第 1 部分写完。")).toBeAttached();
  await expect(answer).toHaveAttribute("data-streaming", "true");
  await expect.poll(() => distanceToEnd(page)).toBeLessThanOrEqual(8);
  expect(await scrollTop(page)).toBeGreaterThan(0);

  // Scrolled up, the view stays where the user left it while the second part comes.
  await transcript(page).hover();
  await page.mouse.wheel(0, -1_500);
  await expect.poll(() => distanceToEnd(page)).toBeGreaterThan(1_000);
  const left = await scrollTop(page);
  await nextPart(page, standin, 1);
  await expect(answer.getByText("第 2 部分写完。")).toBeAttached();
  expect(await scrollTop(page)).toBe(left);
  // The groups written far below the view are their source, unformatted.
  await expect(answer.locator('[data-answer-group="source"]').first()).toBeAttached();

  // The button goes to the end, and the transcript follows the third part to the end of the answer.
  await page.getByRole("button", { name: "有新内容，滚动到最新消息" }).click();
  await expect.poll(() => distanceToEnd(page)).toBeLessThanOrEqual(8);
  await nextPart(page, standin, 2);
  await expect(finishedAnswers(page)).toHaveCount(1);
  await expect.poll(() => distanceToEnd(page)).toBeLessThanOrEqual(8);

  // Found by the browser's search: the first group's text, a group still in its source, and the last group's.
  const source = await answer.locator('[data-answer-group="source"]').first().textContent();
  const inSource = /第 \d+ 节/.exec(source ?? "")?.[0];
  for (const text of ["第 1 节", inSource, "第 3 部分写完。"]) expect(text && (await findInAnswer(page, text)), `${text}`).toBe(true);

  // Select-all and copy give every section, in order, and the last line.
  const shown = (await answer.locator(".korvel-markdown-blocks").textContent()) ?? "";
  const sections = [...shown.matchAll(/第 (\d+) 节/g)].map((match) => Number(match[1]));
  expect(sections).toEqual(sections.map((_, index) => index + 1));
  await answer.locator(".korvel-markdown-blocks").evaluate((element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    window.getSelection()?.removeAllRanges();
    window.getSelection()?.addRange(range);
  });
  await page.keyboard.press("Control+c");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect([...copied.matchAll(/第 (\d+) 节/g)].map((match) => Number(match[1]))).toEqual(sections);
  expect(copied.trimEnd().endsWith("第 3 部分写完。")).toBe(true);
});
