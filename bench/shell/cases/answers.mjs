// Long answers in the chat view: a stored answer of prose, lists, small code blocks and tables, a
// stored answer of one long code block, and an answer streamed by the stand-in, each at growing
// length. A stored answer is open once it is shown (shownMs) and the page holds its timers no
// more (for over 50 ms at a time); timerHoldMs is the longest time the page held its timers
// meanwhile: the window was frozen that long.
import { newThread, streamOnly } from "../../lib/standin-chat.mjs";

const ANSWER = '[data-message-role="assistant"]';
const END = "全文完。";
const TIMER_GOAL_MS = 250;

/** About `kilobytes` KB of Markdown in sections of a heading, prose, a list, a small code block and a table. */
export function mixedAnswer(kilobytes) {
  const sections = [];
  let length = 0;
  for (let index = 0; length < kilobytes * 1024; index++) {
    const section = [
      `## 第 ${index} 节：数据处理`,
      `这一节说明第 ${index} 步的做法。先读入数据，再按**字段**分组，最后写出结果；遇到缺失值时用上一行的值补齐，并记下补齐的行数。`,
      `- 读入：\`load(${index})\`\n- 分组：按日期和地区\n  - 日期取到天\n  - 地区取省份\n- 写出：CSV 与 JSON 各一份`,
      "```python\n" + `def step_${index}(rows):\n    groups = {}\n    for row in rows:\n        groups.setdefault(row["day"], []).append(row)\n    return groups\n` + "```",
      `| 字段 | 类型 | 说明 |\n| --- | --- | --- |\n| day | date | 第 ${index} 步的日期 |\n| region | text | 省份 |\n| value | number | 数值 |`,
    ].join("\n\n");
    sections.push(section);
    length += Buffer.byteLength(section);
  }
  return `${sections.join("\n\n")}\n\n${END}\n`;
}

const codeLines = (count) =>
  Array.from({ length: count }, (_, index) => `const value${index} = compute(${index}, "item ${index}"); // step ${index}`).join("\n");

/**
 * The page script of a stored answer: opens a conversation holding it and times it until `shown`
 * answers. `shown` is asked at every frame, so it looks at a few nodes, never the whole answer's
 * text: building a string of megabytes that often would itself hold the page.
 */
const storedAnswerPage = (answer, shown) => `
  var answer = ${JSON.stringify(answer)};
  (async function () {
    if (!(await until(composer, 120000))) return report("no-composer");
    var thread = await newThread("长回答");
    serveHistory(thread, [messageRow("u1", "user", "请给出完整内容"), messageRow("a1", "assistant", answer)]);
    await sleep(1000);
    var stop = watchTimers();
    var started = performance.now();
    openConversation(thread);
    var found = await seen(function () { return (${shown})(document.querySelector(${JSON.stringify(ANSWER)})); }, 600000);
    if (!found) return report("no-answer");
    var shownMs = performance.now() - started;
    // What the page still does once the answer is there holds the window too: watched until it
    // has held no timer for 2 s. It is open once it is shown and the window answers again.
    while (performance.now() - Math.max(stop.busyUntil, started + shownMs) < 2000) await sleep(250);
    await figure("openMs", Math.max(shownMs, stop.busyUntil - started));
    await figure("shownMs", shownMs);
    await figure("timerHoldMs", stop());
    await figure("elements", document.getElementsByTagName("*").length);
    report("done");
  })();
`;

const verdict = (goalMs) => (row) => {
  const missed = [];
  if (row.openMs > goalMs) missed.push("openMs");
  if (row.timerHoldMs > TIMER_GOAL_MS) missed.push("timerHoldMs");
  return missed.length ? `MISSED: ${missed.join(", ")}` : "goals met";
};

async function figuresWhenDone(session) {
  await session.reported("done");
  return session.figures();
}

const storedMixed = {
  name: "stored answer",
  about: "a conversation whose answer is N KB of prose, lists, small code blocks and tables, opened: until its last words are in the page",
  goals: `openMs within 1,500 ms, no timer held over ${TIMER_GOAL_MS} ms`,
  sizes: [40, 400],
  page: (size) => storedAnswerPage(mixedAnswer(size), `function (element) { return element && endsWithText(element, ${JSON.stringify(END)}); }`),
  drive: figuresWhenDone,
  verdict: verdict(1_500),
};

const storedCode = {
  name: "stored code block",
  about: "a conversation whose answer is one TypeScript block of N lines, opened: until its first line shows",
  goals: `openMs within 2,000 ms, no timer held over ${TIMER_GOAL_MS} ms`,
  sizes: [1_000, 100_000],
  page: (size) =>
    storedAnswerPage(
      `代码如下：\n\n\`\`\`ts\n${codeLines(size)}\n\`\`\`\n`,
      `function (element) { var pre = element && element.querySelector("pre"); return pre && beginsWithText(pre, "const value0 "); }`,
    ),
  drive: figuresWhenDone,
  verdict: verdict(2_000),
};

const streamed = {
  name: "streamed answer",
  about:
    "the stand-in's #long-N answer (N KB in 64-character events) sent from the composer: contentMs is the time beyond the stand-in's own (totalMs until all of it is shown, less streamMs, the same answer read by a client that only reads)",
  goals: `contentMs within 1,000 ms, no timer held over ${TIMER_GOAL_MS} ms`,
  sizes: [100, 1_000],
  page: () => `
    (async function () {
      if (!(await until(composer, 120000))) return report("no-composer");
      openConversation(await newThread("流式长回答"));
      await sleep(1500);
      var field = composer();
      field.focus();
      var sent = 0;
      var stop = null;
      field.addEventListener("keydown", function (event) {
        if (event.key === "Enter" && !sent) { sent = performance.now(); stop = watchTimers(); }
      }, true);
      report("ready");
      if (!(await seen(function () { return sent; }, 120000))) return report("no-send");
      var done = await seen(function () { return document.querySelector(${JSON.stringify(`${ANSWER}[data-streaming="false"]`)}); }, 600000);
      if (!done) return report("no-answer");
      var quietMs = 1000;
      if (!(await textSettled(function () { return document.querySelector(${JSON.stringify(ANSWER)}); }, quietMs, 600000))) return report("no-settle");
      await figure("totalMs", performance.now() - quietMs - sent);
      await figure("timerHoldMs", stop());
      await figure("elements", document.getElementsByTagName("*").length);
      report("done");
    })();
  `,
  async drive(session, size) {
    await session.reported("ready");
    const message = `#long-${size}`;
    const url = await session.standinUrl();
    const streamMs = await streamOnly(url, await newThread(url, "流式长回答（只读）"), message);
    session.raise();
    session.type(message);
    session.press("Return");
    const figures = await figuresWhenDone(session);
    return { contentMs: figures.totalMs - streamMs, streamMs, ...figures };
  },
  verdict: (row) => {
    const missed = [];
    if (row.contentMs > 1_000) missed.push("contentMs");
    if (row.timerHoldMs > TIMER_GOAL_MS) missed.push("timerHoldMs");
    return missed.length ? `MISSED: ${missed.join(", ")}` : "goals met";
  },
};

export default [storedMixed, storedCode, streamed];
