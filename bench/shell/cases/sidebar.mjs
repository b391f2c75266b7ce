// A key press in the composer with many conversations loaded in the sidebar, beside the same with
// a few: milliseconds from the page's first key handler to the frame that shows the letter.
import { percentile } from "../../lib/page-metrics.mjs";
import { conversation, conversationPage } from "../../scale/conversations.mjs";

const GOAL_MS = 50;
const WARM_UP = 3;
const KEYS = 20;

export default {
  name: "sidebar key press",
  about: "a key in the composer with N conversations in the sidebar, answered in one page",
  goals: `key p95 within ${GOAL_MS} ms`,
  sizes: [100, 10_000],
  page: (size) => `
    ${conversation.toString()}
    ${conversationPage.toString()}
    var newest = Date.now();
    serve(
      function (url, method) { return method === "GET" && url.pathname === "/api/threads"; },
      function () { return conversationPage(${size}, 0, ${size}, newest); },
    );
    timeKeys();
    (async function () {
      var field = await until(function () { return document.querySelector("[data-sidebar] [data-thread-id]") && composer(); }, 290000);
      if (!field) return report("no-list");
      field.focus();
      await sleep(1500);
      report("ready");
    })();
  `,
  async drive(session) {
    await session.reported("ready");
    session.raise();
    const times = (await session.pressKeys(Array(WARM_UP + KEYS).fill("a"))).slice(WARM_UP);
    return { keyP50: percentile(times, 0.5), keyP95: percentile(times, 0.95) };
  },
  verdict: (row) => (row.keyP95 <= GOAL_MS ? "goal met" : "MISSED"),
};
