// Long answers stay usable: a code block of thousands of lines and a table of thousands of rows.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { answers, openChat, seedConversation } from "./chat-helpers";
import type { Standin } from "./standin";

const row = (id: string, role: string, content: string) => ({ id, role, content, created_at: "2026-01-01T00:00:00", meta: {} });

/** Opens a conversation whose one answer is `answer`; the server's history is answered from the page. */
async function openAnswer(page: Page, standin: Standin, answer: string): Promise<void> {
  const thread = await seedConversation(standin, "长回答", 0);
  await page.route(`**/api/threads/${thread}/messages?*`, (route) =>
    route.fulfill({ json: { items: [row("u1", "user", "请给出完整内容"), row("a1", "assistant", answer)], total: 2 } }),
  );
  await openChat(page, `/c/${thread}`);
}

const LINES = 5_000;
const code = Array.from({ length: LINES }, (_, index) => `const value${index} = compute(${index}); // 第 ${index + 1} 行`).join("\n");

test("a long code block highlights the lines in view, copies and selects every line, and scrolls to its first and last", async ({ page, context, standin }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openAnswer(page, standin, `代码如下：\n\n\`\`\`ts\n${code}\n\`\`\`\n\n代码之后的一段话。`);
  const block = answers(page).first().locator("pre");
  const chunks = block.locator("[data-code-chunk]");
  await expect(chunks).toHaveCount(LINES / 100);
  // Only the lines near the view are highlighted; the rest is there as plain text.
  await expect(block.locator('[data-code-chunk="shown"]').first()).toBeAttached();
  await expect(block.locator('[data-code-chunk="plain"]')).not.toHaveCount(0);
  expect(await block.locator("[class^=hljs-]").count()).toBeLessThan(LINES);

  for (const [chunk, line] of [
    [chunks.first(), "第 1 行"],
    [chunks.last(), `第 ${LINES} 行`],
  ] as const) {
    await chunk.scrollIntoViewIfNeeded();
    await expect(chunk).toHaveAttribute("data-code-chunk", "shown");
    await expect(chunk.getByText(line, { exact: false })).toBeVisible();
    await expect(chunk.locator(".hljs-keyword").first()).toHaveText("const");
  }
  // The first lines, highlighted while in view, are plain text again once the view has left them.
  await expect(chunks.first()).toHaveAttribute("data-code-chunk", "plain");
  await expect(chunks.first().locator("[class^=hljs-]")).toHaveCount(0);
  expect(await chunks.first().textContent()).toBe(code.split("\n").slice(0, 100).join("\n"));

  await answers(page).first().getByRole("button", { name: "复制代码" }).click();
  expect(await page.evaluate(() => navigator.clipboard.readText())).toBe(code);
  const selected = await block.locator("code").evaluate((element) => {
    const range = document.createRange();
    range.selectNodeContents(element);
    const selection = window.getSelection()!;
    selection.removeAllRanges();
    selection.addRange(range);
    return selection.toString();
  });
  expect(selected).toBe(code);
});

const ROWS = 3_000;
const tableRows = Array.from({ length: ROWS }, (_, index) => [`${index + 1}`, `项目 ${index + 1}`, `第 ${index + 1} 行的说明`]);
const table = ["| 序号 | 名称 | 说明 |", "| --- | --- | --- |", ...tableRows.map((cells) => `| ${cells.join(" | ")} |`)].join("\n");

test("a long table lays out the rows near the view, reaches its last row and copies every row", async ({ page, context, standin }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openAnswer(page, standin, `表格如下：\n\n${table}\n\n表格之后的一段话。`);
  const answer = answers(page).first();
  await expect(answer.locator("[data-table-chunk]")).toHaveCount(ROWS / 50);
  await expect(answer.locator('[data-table-chunk="shown"]').first()).toBeAttached();
  expect(await answer.locator("td").count()).toBeLessThan(ROWS);

  for (const [chunk, name] of [
    [answer.locator("[data-table-chunk]").first(), "项目 1"],
    [answer.locator("[data-table-chunk]").last(), `项目 ${ROWS}`],
  ] as const) {
    await chunk.scrollIntoViewIfNeeded();
    await expect(chunk).toHaveAttribute("data-table-chunk", "shown");
    await expect(chunk.getByRole("cell", { name, exact: true })).toBeVisible();
  }

  await answer.getByRole("button", { name: "复制表格" }).click();
  await expect(answer.getByRole("button", { name: "已复制表格" })).toBeVisible();
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied.split("\n")).toEqual(["序号\t名称\t说明", ...tableRows.map((cells) => cells.join("\t"))]);
});

/** The page has drawn two frames: a windowed list has seen its scroll. */
const twoFrames = (page: Page) => page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));

/** The drawn messages' texts by their place in the transcript. */
const drawnMessages = (page: Page) =>
  page.evaluate(() =>
    [...document.querySelectorAll("[data-transcript] [data-row-index]")].map((row) => [Number(row.getAttribute("data-row-index")), row.textContent ?? ""] as const),
  );

/** The top of the drawn message holding `text`, from the top of the transcript's view. */
const topOf = (page: Page, text: string) =>
  page.evaluate((text) => {
    const view = document.querySelector("[data-transcript]")!.getBoundingClientRect().top;
    const row = [...document.querySelectorAll("[data-transcript] [data-row-index]")].find((candidate) => candidate.textContent?.includes(text));
    return row ? Math.round(row.getBoundingClientRect().top - view) : null;
  }, text);

test("paging back through a long conversation keeps a bounded number of messages in the page, holds the view, and shows every message once, in order", async ({ page, standin }) => {
  const count = 300;
  const thread = await seedConversation(standin, "长对话", 0);
  const text = (index: number) => `第 ${index} 条：**要点**`;
  const rows = Array.from({ length: count }, (_, index) => row(`m${index}`, index % 2 === 0 ? "user" : "assistant", text(index)));
  await page.route(`**/api/threads/${thread}/messages?*`, (route) => {
    const query = new URL(route.request().url()).searchParams;
    const end = Math.max(0, rows.length - Number(query.get("offset") ?? 0));
    return route.fulfill({ json: { items: rows.slice(Math.max(0, end - Number(query.get("limit") ?? 24)), end), total: rows.length } });
  });
  await openChat(page, `/c/${thread}`);
  const transcript = page.locator("[data-transcript]");
  const held = page.locator("[data-message-rows]");
  await expect(held).toHaveAttribute("data-message-rows", "12");
  // The first answer's formatted text, marked: paging must leave the element of a message in view as it is.
  await transcript.evaluate((box) => (box.scrollTop = 0));
  await answers(page).getByText(`第 ${count - 11} 条`).evaluate((element) => element.setAttribute("data-kept", ""));
  await page.getByRole("button", { name: /加载更早的/ }).click();
  await expect(held).toHaveAttribute("data-message-rows", "24");
  await expect(answers(page).getByText(`第 ${count - 11} 条`)).toHaveAttribute("data-kept", "");

  // Each press from the top of the view: the message at the top stays where it was.
  const earlier = page.getByRole("button", { name: /加载更早的/ });
  for (let press = 0; press < 40 && (await earlier.count()) > 0; press++) {
    await transcript.evaluate((box) => (box.scrollTop = 0));
    await twoFrames(page);
    const before = Number(await held.getAttribute("data-message-rows"));
    const first = text(count - before);
    await expect.poll(() => topOf(page, first)).not.toBeNull();
    const top = await topOf(page, first);
    await earlier.click();
    await expect.poll(async () => Number(await held.getAttribute("data-message-rows"))).toBeGreaterThan(before);
    // (The last page also takes the button away above the messages, which moves them up by its height.)
    if ((await earlier.count()) > 0) await expect.poll(() => topOf(page, first)).toBe(top);
    else await expect.poll(() => topOf(page, first)).not.toBeNull();
    expect((await drawnMessages(page)).length).toBeLessThan(40);
  }
  await expect(earlier).toHaveCount(0);
  await expect(held).toHaveAttribute("data-message-rows", String(count));

  // From the first message to the last, every one is drawn on the way, once, in order.
  const seen = new Map<number, string>();
  await transcript.evaluate((box) => (box.scrollTop = 0));
  await twoFrames(page);
  for (let step = 0; step < 400 && seen.size < count; step++) {
    for (const [index, shown] of await drawnMessages(page)) seen.set(index, shown);
    expect((await drawnMessages(page)).length).toBeLessThan(40);
    await transcript.evaluate((box) => box.scrollBy(0, box.clientHeight / 2));
    await twoFrames(page);
  }
  expect([...seen.keys()].sort((a, b) => a - b)).toEqual(rows.map((_, index) => index));
  for (const [index, shown] of seen) expect(shown).toContain(`第 ${index} 条`);
});

test("text across shown messages is selected with the mouse and copied", async ({ page, context, standin }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const thread = await seedConversation(standin, "复制", 0);
  const rows = Array.from({ length: 40 }, (_, index) => row(`m${index}`, index % 2 === 0 ? "user" : "assistant", `第 ${index} 条消息的正文`));
  await page.route(`**/api/threads/${thread}/messages?*`, (route) => route.fulfill({ json: { items: rows.slice(-24), total: 24 } }));
  await openChat(page, `/c/${thread}`);
  const from = answers(page).getByText("第 37 条消息的正文");
  const to = answers(page).getByText("第 39 条消息的正文");
  await expect(from).toBeInViewport({ ratio: 1 });
  await expect(to).toBeInViewport({ ratio: 1 });
  await twoFrames(page);
  const start = (await from.boundingBox())!;
  const end = (await to.boundingBox())!;
  await page.mouse.move(start.x + 1, start.y + start.height / 2);
  await page.mouse.down();
  await page.mouse.move(end.x + end.width - 1, end.y + end.height / 2, { steps: 8 });
  await page.mouse.up();
  await page.keyboard.press("Control+c");
  const copied = await page.evaluate(() => navigator.clipboard.readText());
  expect(copied).toContain("第 37 条消息的正文");
  expect(copied).toContain("第 38 条消息的正文");
  expect(copied).toContain("第 39 条消息的正文");
});

/** Watches the page's long tasks from its first script on: `longestTask` reads the longest so far. */
async function watchLongTasks(page: Page): Promise<() => Promise<number>> {
  await page.addInitScript(() => {
    const record = window as unknown as { longestTaskMs: number };
    record.longestTaskMs = 0;
    new PerformanceObserver((list) => {
      for (const entry of list.getEntries()) record.longestTaskMs = Math.max(record.longestTaskMs, entry.duration);
    }).observe({ type: "longtask", buffered: true });
  });
  return async () => {
    // A task still running as the last check passed is reported once it ends.
    await page.evaluate(() => new Promise((settled) => setTimeout(settled, 500)));
    return page.evaluate(() => (window as unknown as { longestTaskMs: number }).longestTaskMs);
  };
}

const MB = 1024 * 1024;
const hostile: Array<[string, string, string]> = [
  ["one paragraph of 1 MB", `开头。${"很长的一句话，".repeat(MB / 14)}结尾。`, "结尾。"],
  ["a table cell of 1 MB", `| 名称 | 内容 |\n| --- | --- |\n| 甲 | ${"格".repeat(MB / 3)}尾 |\n\n表后。`, "表后。"],
  ["a code block of one line of 250 KB", `代码：\n\n\`\`\`js\nconst s = "${"x".repeat(250 * 1024)}";\n\`\`\`\n\n代码后。`, "代码后。"],
];

for (const [name, answer, end] of hostile) {
  test(`an answer of ${name} never holds the page for long`, async ({ page, standin }) => {
    const thread = await seedConversation(standin, "长回答", 0);
    await page.route(`**/api/threads/${thread}/messages?*`, (route) =>
      route.fulfill({ json: { items: [row("u1", "user", "请给出完整内容"), row("a1", "assistant", answer)], total: 2 } }),
    );
    const longestTask = await watchLongTasks(page);
    await openChat(page, `/c/${thread}`);
    await expect(answers(page).first()).toContainText(end, { timeout: 60_000 });
    const longest = await longestTask();
    // A slice of work is a few milliseconds; the bound leaves room for a slow, loaded machine
    // (such an answer held the page for 20 s and more in one task while it was laid out whole).
    expect(longest, `the longest task took ${longest} ms`).toBeLessThan(2_000);
  });
}
