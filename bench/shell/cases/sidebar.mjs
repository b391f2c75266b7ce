// Many conversations loaded in the sidebar, beside a few: a key press in the composer
// (milliseconds from the page's first key handler to the frame that shows the letter), the
// list's scroll (p95 frame), and the quick switcher's first key ("1" matches 3,439 titles of
// 10,000).
import { percentile } from "../../lib/page-metrics.mjs";
import { conversation, conversationPage } from "../../scale/conversations.mjs";

const FRAME_MS = 1000 / 60;
const GOAL_MS = 50;
const SWITCHER_GOAL_MS = 150;
const WARM_UP = 3;
const KEYS = 20;

export default {
  name: "sidebar",
  about: "N conversations in the sidebar, answered in one page: typing in the composer, scrolling the list, the switcher's first key",
  goals: `key p95 within ${GOAL_MS} ms, scroll p95 within 2 × the smallest's + one frame, switcher key within ${SWITCHER_GOAL_MS} ms`,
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
      await sleep(1500);
      await figure("scrollP95", await scrollFrames("[data-sidebar] [data-thread-list]", 400, 200));
      field.focus();
      await sleep(500);
      report("ready");
    })();
  `,
  async drive(session) {
    await session.reported("ready");
    session.raise();
    const times = (await session.pressKeys(Array(WARM_UP + KEYS).fill("a"))).slice(WARM_UP);
    // The switcher opens (its two key downs reported) before its first key is timed.
    await session.pressKeys(["ctrl+u"]);
    await new Promise((done) => setTimeout(done, 1500));
    const [switcherKeyMs] = await session.pressKeys(["1"]);
    return { keyP50: percentile(times, 0.5), keyP95: percentile(times, 0.95), ...session.figures(), switcherKeyMs };
  },
  verdict(row, small) {
    const missed = [];
    if (row.keyP95 > GOAL_MS) missed.push("keyP95");
    if (row.scrollP95 > 2 * small.scrollP95 + FRAME_MS) missed.push("scrollP95");
    if (row.switcherKeyMs > SWITCHER_GOAL_MS) missed.push("switcherKeyMs");
    return missed.length ? `MISSED: ${missed.join(", ")}` : "goals met";
  },
};
