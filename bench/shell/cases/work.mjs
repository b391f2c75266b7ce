// The Work project page with many requirements, beside a few: the table's scroll (p95 frame)
// and a key press in its search field.
import { requirement } from "../../scale/requirements.mjs";
import { scrollThenFocus, typingFigures } from "../scroll-and-type.mjs";

const FRAME_MS = 1000 / 60;

export default {
  name: "work-requirements",
  about: "N requirements in one project's table: scrolling the table, typing in its search field",
  goals: "scroll p95 and key p95 within 2 × the smallest's + one frame",
  sizes: [100, 10_000],
  page: (size) => `
    ${requirement.toString()}
    var listed = { items: Array.from({ length: ${size} }, function (_, n) { return requirement(n); }) };
    serve(
      function (url, method) { return method === "GET" && url.pathname === "/api/work/projects/p-site/requirements"; },
      function () { return listed; },
    );
    timeKeys();
    (async function () {
      if (!(await until(composer, 120000))) return report("no-composer");
      history.pushState(null, "", "/work/p-site");
      dispatchEvent(new PopStateEvent("popstate"));
    })();
    ${scrollThenFocus(`document.querySelector("[data-requirement-id]") && document.querySelector('input[placeholder="搜索任务名称或描述…"]')`, "[data-project-page] div:has(> table)")}
  `,
  async drive(session) {
    return { ...(await typingFigures(session)), ...session.figures() };
  },
  verdict(row, small) {
    const missed = ["scrollP95", "keyP95"].filter((figure) => row[figure] > 2 * small[figure] + FRAME_MS);
    return missed.length ? `MISSED: ${missed.join(", ")}` : "goals met";
  },
};
