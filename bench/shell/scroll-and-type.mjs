// What the list cases share: the page scrolls a long list for its p95 frame and puts the focus in
// a text field; the runner then types letters there and times each.
import { percentile } from "../lib/page-metrics.mjs";

const WARM_UP = 3;
const KEYS = 20;

/** Page script text: once `ready` (an expression) gives the field, the scroll of `list` is timed, the field focused, "ready" reported. */
export const scrollThenFocus = (ready, list) => `
    (async function () {
      var field = await until(function () { return ${ready}; }, 290000);
      if (!field) return report("no-list");
      await sleep(1500);
      await figure("scrollP95", await scrollFrames(${JSON.stringify(list)}, 400, 200));
      field.focus();
      await sleep(500);
      report("ready");
    })();
`;

/** Types letters into the focused field once the page is ready: their p50 and p95, the warm-up left out. */
export async function typingFigures(session) {
  await session.reported("ready");
  session.raise();
  const times = (await session.pressKeys(Array(WARM_UP + KEYS).fill("a"))).slice(WARM_UP);
  return { keyP50: percentile(times, 0.5), keyP95: percentile(times, 0.95) };
}
