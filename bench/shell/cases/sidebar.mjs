// Many conversations loaded in the sidebar, beside a few: a key press in the composer
// (milliseconds from the page's first key handler to the frame that shows the letter), the
// list's scroll (p95 frame), and the quick switcher's first key ("1" matches 3,439 titles of
// 10,000).
import { conversation, conversationPage, conversationRecord } from "../../scale/conversations.mjs";
import { scrollThenFocus, typingFigures } from "../scroll-and-type.mjs";

const FRAME_MS = 1000 / 60;
const GOAL_MS = 50;
const SWITCHER_GOAL_MS = 150;

export default {
  name: "sidebar",
  about: "N conversations in the sidebar, answered in one page: typing in the composer, scrolling the list, the switcher's first key",
  goals: `key p95 within ${GOAL_MS} ms, scroll p95 within 2 × the smallest's + one frame, switcher key within ${SWITCHER_GOAL_MS} ms`,
  sizes: [100, 10_000],
  page: (size) => `
    ${conversationRecord.toString()}
    ${conversation.toString()}
    ${conversationPage.toString()}
    var newest = Date.now();
    serve(
      function (url, method) { return method === "GET" && url.pathname === "/api/threads"; },
      function () { return conversationPage(${size}, 0, ${size}, newest); },
    );
    timeKeys();
    ${scrollThenFocus('document.querySelector("[data-sidebar] [data-thread-id]") && composer()', "[data-sidebar] [data-thread-list]")}
  `,
  async drive(session) {
    const typing = await typingFigures(session);
    // The switcher opens (its two key downs reported) before its first key is timed.
    await session.pressKeys(["ctrl+u"]);
    await new Promise((done) => setTimeout(done, 1500));
    const [switcherKeyMs] = await session.pressKeys(["1"]);
    return { ...typing, ...session.figures(), switcherKeyMs };
  },
  verdict(row, small) {
    const missed = [];
    if (row.keyP95 > GOAL_MS) missed.push("keyP95");
    if (row.scrollP95 > 2 * small.scrollP95 + FRAME_MS) missed.push("scrollP95");
    if (row.switcherKeyMs > SWITCHER_GOAL_MS) missed.push("switcherKeyMs");
    return missed.length ? `MISSED: ${missed.join(", ")}` : "goals met";
  },
};
