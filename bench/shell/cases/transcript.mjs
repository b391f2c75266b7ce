// Long conversations in the chat view: paging back through a conversation's earlier messages to
// its start, and many answers streamed into one conversation; typing in the composer and the web
// process's memory afterwards, each beside the smaller size.
import { percentile } from "../../lib/page-metrics.mjs";
import { mixedAnswer } from "./answers.mjs";

const WARM_UP = 3;
const KEYS = 20;
const SETTLE_MS = 5_000;
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

const within = (figures, ratio) => (row, small) => {
  const missed = figures.filter((figure) => row[figure] > ratio * small[figure]);
  return missed.length ? `MISSED: ${missed.join(", ")}` : "goals met";
};

async function typingTimes(session) {
  return (await session.pressKeys(Array(WARM_UP + KEYS).fill("a"))).slice(WARM_UP);
}

const earlier = {
  name: "earlier messages",
  about: "a conversation of N messages (questions and answers of lists, code and a table) paged back to its start",
  goals: "key p95 and webMiB within 1.5 × the smallest's",
  sizes: [500, 5_000],
  page: (size) => `
    var answer = ${JSON.stringify(mixedAnswer(1))};
    var rows = [];
    for (var index = 0; index < ${size}; index++)
      rows.push(index % 2 === 0 ? messageRow("m" + index, "user", "第 " + index / 2 + " 问") : messageRow("m" + index, "assistant", answer));
    timeKeys();
    (async function () {
      if (!(await until(composer, 120000))) return report("no-composer");
      var thread = await newThread("长对话");
      serveHistory(thread, rows);
      openConversation(thread);
      // The transcript's own count of the messages it holds: it draws only those near its view.
      var held = function () { var list = document.querySelector("[data-message-rows]"); return list ? Number(list.getAttribute("data-message-rows")) : 0; };
      if (!(await seen(function () { return held() >= 12; }, 120000))) return report("no-history");
      var presses = 0;
      for (;;) {
        var button = Array.from(document.querySelectorAll("button")).find(function (candidate) {
          return (candidate.textContent || "").startsWith("加载更早的");
        });
        if (!button) break;
        button.click();
        presses++;
        await seen(function () { return !button.isConnected || !button.disabled; }, 120000);
        await sleep(50);
      }
      await figure("presses", presses);
      await figure("messages", held());
      await figure("elements", document.getElementsByTagName("*").length);
      composer().focus();
      await sleep(${SETTLE_MS});
      report("ready");
    })();
  `,
  async drive(session) {
    await session.reported("ready");
    session.raise();
    const times = await typingTimes(session);
    return { ...session.figures(), keyP50: percentile(times, 0.5), keyP95: percentile(times, 0.95) };
  },
  verdict: within(["keyP95", "webMiB"], 1.5),
};

const answers = {
  name: "answers in one conversation",
  about: "N answers of about 10 KB (the stand-in's #long-10) streamed one after another into one conversation",
  goals: "webMiB within 1.3 × the smallest's",
  sizes: [10, 60],
  page: () => `
    (async function () {
      if (!(await until(composer, 120000))) return report("no-composer");
      openConversation(await newThread("多次回答"));
      await sleep(1500);
      composer().focus();
      // An answer is done once the header counts its message and nothing streams: a short answer
      // may come whole in one batch, never showing as streaming.
      var streaming = function () { return document.querySelector('[data-message-role="assistant"][data-streaming="true"]'); };
      var counted = function (messages) {
        return Array.from(document.querySelectorAll("span")).some(function (span) { return span.textContent === messages + " 条消息"; });
      };
      (async function () {
        for (var answered = 1; ; answered++) {
          if (!(await seen(function () { return counted(2 * answered) && !streaming(); }, 600000))) return report("no-answer");
          composer().focus();
          report("answered-" + answered + ".");
        }
      })();
      report("ready");
    })();
  `,
  async drive(session, size) {
    await session.reported("ready");
    for (let answer = 1; answer <= size; answer++) {
      session.raise();
      session.type("#long-10");
      session.press("Return");
      await session.reported(`answered-${answer}.`);
    }
    await sleep(SETTLE_MS);
    return {};
  },
  verdict: within(["webMiB"], 1.3),
};

export default [earlier, answers];
