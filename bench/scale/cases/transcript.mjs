// Long answers and long conversations in the chat view: a code block and a table of growing
// length in one answer, paging back through a conversation of growing length, and an answer
// streamed at growing length. The stored history is answered from the page (page.route); the
// streamed answer is the stand-in's "#long-N" script.
import { elementCount, keyPaintTimes, percentile, record, scrollP95, scrollThrough } from "../../lib/page-metrics.mjs";
import { newThread, streamOnly } from "../../lib/standin-chat.mjs";

const ANSWER = '[data-message-role="assistant"]';

const row = (id, role, content) => ({ id, role, content, created_at: "2026-01-01T00:00:00", meta: {} });

/** Answers the thread's history pages from `rows` (oldest first), newest page first as the server does. */
async function serveHistory(page, thread, rows) {
  await page.route(`**/api/threads/${thread}/messages?*`, (route) => {
    const query = new URL(route.request().url()).searchParams;
    const limit = Number(query.get("limit") ?? 24);
    const offset = Number(query.get("offset") ?? 0);
    const end = Math.max(0, rows.length - offset);
    const items = rows.slice(Math.max(0, end - limit), end);
    return route.fulfill({ json: { items, total: rows.length } });
  });
}

/** The live JS heap after a full collection, in MB. */
async function heapMB(page) {
  const cdp = await page.context().newCDPSession(page);
  await cdp.send("HeapProfiler.collectGarbage");
  await cdp.send("Performance.enable");
  const { metrics } = await cdp.send("Performance.getMetrics");
  await cdp.detach();
  return (metrics.find((metric) => metric.name === "JSHeapUsedSize")?.value ?? 0) / 2 ** 20;
}

async function typingP95(page) {
  await page.getByLabel("消息输入框").click();
  return percentile(await keyPaintTimes(page, "键入一段文字试试看abcdefghij"), 0.95);
}

/** Opens a conversation whose one answer is `answer`, and measures it once the element `shown` is there. */
async function measureAnswer({ openPage, baseUrl, standin }, answer, shown) {
  const thread = await newThread(standin.url, "长回答");
  const page = await openPage();
  await serveHistory(page, thread, [row("u1", "user", "请给出完整内容"), row("a1", "assistant", answer)]);
  const started = Date.now();
  await page.goto(`${baseUrl}/c/${thread}`);
  await page.locator(`${ANSWER} ${shown}`).first().waitFor({ timeout: 600_000 });
  const contentMs = Date.now() - started;
  const elements = await elementCount(page);
  const scroll = await scrollP95(page, "[data-transcript]");
  const keyP95 = await typingP95(page);
  // The heap once the whole answer has been in view: what its parts keep after they leave the view counts.
  await scrollThrough(page, "[data-transcript]");
  const heap = await heapMB(page);
  await page.close();
  return { contentMs, elements, scrollP95: scroll, keyP95, heapMB: heap };
}

const codeLines = (count) =>
  Array.from({ length: count }, (_, index) => `const value${index} = compute(${index}, "item ${index}"); // step ${index}`).join("\n");

const tableRows = (count) =>
  ["| 序号 | 名称 | 数量 | 说明 |", "| --- | --- | --- | --- |", ...Array.from({ length: count }, (_, index) => `| ${index} | 项目 ${index} | ${index * 3} | 第 ${index} 行的说明 |`)].join("\n");

const codeBlock = {
  name: "transcript code block",
  about: "an answer holding one TypeScript block of N lines: first line shown, DOM, scroll, typing, heap",
  sizes: [1_000, 10_000, 100_000],
  heapLimitMB: 120,
  measure: (context) => measureAnswer(context, `代码如下：\n\n\`\`\`ts\n${codeLines(context.size)}\n\`\`\`\n`, 'pre:has-text("const value0 ")'),
};

const table = {
  name: "transcript table",
  about: "an answer holding one table of N rows: first row shown, DOM, scroll, typing",
  sizes: [100, 10_000],
  measure: (context) => measureAnswer(context, `表格如下：\n\n${tableRows(context.size)}\n`, 'td:text-is("项目 0")'),
};

const answerText = (index) =>
  `第 ${index} 条回答：\n\n- 要点一：说明\n- 要点二：**加粗**和 \`代码\`\n\n\`\`\`js\nconst n${index} = ${index};\n\`\`\`\n\n| a | b |\n| - | - |\n| ${index} | 值 |\n`;

/** How many messages the transcript holds: its own count, or (when it mounts them all) the mounted ones. */
function handedToTranscript() {
  const rows = document.querySelector("[data-message-rows]")?.getAttribute("data-message-rows");
  return rows ? Number(rows) : document.querySelectorAll("[data-message-role]").length;
}

const paging = {
  name: "transcript earlier messages",
  about:
    "a conversation of N messages paged back to its start: contentMs is the main thread's task time of the last press (first: firstPressMs), elements per message held (the transcript draws only those near its view)",
  sizes: [100, 1_000],
  async measure({ openPage, baseUrl, standin, size }) {
    const thread = await newThread(standin.url, "长对话");
    const rows = Array.from({ length: size }, (_, index) =>
      index % 2 === 0 ? row(`m${index}`, "user", `第 ${index / 2} 问`) : row(`m${index}`, "assistant", answerText(index)),
    );
    const page = await openPage();
    await serveHistory(page, thread, rows);
    await page.goto(`${baseUrl}/c/${thread}`);
    await page.waitForFunction(`(${handedToTranscript})() >= 12`, null, { timeout: 120_000 });
    // The button is found by its text among the buttons and clicked from the page: a query by
    // role and name would compute every element's accessible name on the page's main thread,
    // a cost that grows with the transcript and would be counted as the press's.
    const pressEarlier = () =>
      page.evaluate(() => {
        const button = [...document.querySelectorAll("button")].find((candidate) => candidate.textContent?.startsWith("加载更早的"));
        button?.click();
        return button !== undefined;
      });
    const cdp = await page.context().newCDPSession(page);
    await cdp.send("Performance.enable");
    const taskMs = async () => 1000 * ((await cdp.send("Performance.getMetrics")).metrics.find((metric) => metric.name === "TaskDuration")?.value ?? 0);
    // Main-thread time rather than wall time: the press's own cost, whatever else the machine runs.
    const presses = [];
    for (;;) {
      const before = await page.evaluate(handedToTranscript);
      const started = await taskMs();
      if (!(await pressEarlier())) break;
      await page.waitForFunction(`(${handedToTranscript})() > ${before}`, null, { timeout: 120_000 });
      // The press is done once the page has drawn its result.
      await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
      presses.push((await taskMs()) - started);
    }
    await cdp.detach();
    const shown = await page.evaluate(handedToTranscript);
    const elementsPerMessage = (await elementCount(page)) / shown;
    const scroll = await scrollP95(page, "[data-transcript]");
    const keyP95 = await typingP95(page);
    const heap = await heapMB(page);
    await page.close();
    return { contentMs: presses.at(-1), firstPressMs: presses[0], presses: presses.length, elementsPerMessage, scrollP95: scroll, keyP95, heapMB: heap };
  },
};

const streamed = {
  name: "transcript streamed answer",
  about:
    "an answer of N KB streamed in 64-character events: contentMs is the page's time beyond the stand-in's own (totalMs until all of it is shown, less streamMs, the same answer read by a client that only reads), scrollP95 is the p95 frame meanwhile, keyP95 typing while it streams",
  sizes: [100, 1_000],
  async measure({ openPage, baseUrl, standin, size }) {
    // The stand-in sends the answer at its own pace, which grows with the answer's length: the
    // page cannot show it sooner, so the page's own figure is the time beyond that.
    const streamMs = await streamOnly(standin.url, await newThread(standin.url, "流式长回答（只读）"), `#long-${size}`);
    const thread = await newThread(standin.url, "流式长回答");
    const page = await openPage();
    await page.goto(`${baseUrl}/c/${thread}`);
    const composer = page.getByLabel("消息输入框");
    await composer.waitFor();
    await composer.fill(`#long-${size}`);
    const keys = [];
    let totalMs = 0;
    const frames = await record(page, async () => {
      const started = Date.now();
      await composer.press("Enter");
      const finished = page.locator(`${ANSWER}[data-streaming="false"]`);
      await page.locator(`${ANSWER}[data-streaming="true"]`).waitFor({ timeout: 60_000 });
      while ((await finished.count()) === 0) keys.push(...(await keyPaintTimes(page, "ab")));
      // The page may still be formatting text that came faster than it could: done once the
      // answer's text stops growing.
      await page.waitForFunction(
        (selector) => {
          const length = document.querySelector(selector)?.textContent?.length ?? 0;
          const settled = length === window.__answerLength;
          window.__answerLength = length;
          return settled;
        },
        `${ANSWER}[data-streaming="false"]`,
        { polling: 500, timeout: 600_000 },
      );
      totalMs = Date.now() - started;
    });
    const elements = await elementCount(page);
    const heap = await heapMB(page);
    await page.close();
    return {
      contentMs: totalMs - streamMs,
      totalMs,
      streamMs,
      elements,
      scrollP95: percentile(frames, 0.95),
      keyP95: percentile(keys, 0.95),
      keys: keys.length,
      heapMB: heap,
    };
  },
};

export default [codeBlock, table, paging, streamed];
