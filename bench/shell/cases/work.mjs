// The Work project page with many requirements, answered from the page: the table's scroll.
import { requirement } from "../../scale/cases/work.mjs";

const FRAME_MS = 1000 / 60;
const TABLE = "[data-project-page] div:has(> table)";

export default {
  name: "work requirements",
  about: "the project page with N requirements: the scroll of its table",
  goals: "scroll p95 within 2 × the smallest's + one frame",
  sizes: [100, 10_000],
  page: (size) => `
    ${requirement.toString().replace(/^/, "var requirement = ")};
    var items = [];
    for (var n = 0; n < ${size}; n++) items.push(requirement(n));
    serve(
      function (url, method) { return method === "GET" && url.pathname === "/api/work/projects/p-site/requirements"; },
      function () { return { items: items }; },
    );
    (async function () {
      if (!(await until(composer, 120000))) return report("no-composer");
      history.pushState(null, "", "/work/p-site");
      dispatchEvent(new PopStateEvent("popstate"));
      if (!(await seen(function () { return document.querySelector("[data-requirement-id]"); }, 300000))) return report("no-table");
      await sleep(1500);
      await figure("scrollP95", await scrollFrames(${JSON.stringify(TABLE)}, 400, 200));
      await figure("elements", document.getElementsByTagName("*").length);
      report("done");
    })();
  `,
  async drive(session) {
    await session.reported("done");
    return session.figures();
  },
  verdict: (row, small) => (row.scrollP95 > 2 * small.scrollP95 + FRAME_MS ? "MISSED: scrollP95" : "goals met"),
};
