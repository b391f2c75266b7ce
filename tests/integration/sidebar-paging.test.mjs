// The sidebar in the real window pages to the end of the conversations, also when other clients
// add conversations while it is open, so that a page by position brings only rows it already
// shows: a page that changes nothing moves no scroll position, so no scroll event asks again.
import { test } from "node:test";
import assert from "node:assert/strict";

import { conversationRecord } from "../../web/src/stores/conversationRecord.mjs";
import { reportWaiter, reportingPage, startWithPageScript } from "./lib/page.mjs";
import { useDisplay } from "./lib/suite.mjs";

const display = useDisplay();

const COUNT = 100;
const PAGE = 30;

// The page answers the conversation list itself, a page of 30 from a position; after its first
// answer 30 newer conversations come before all others. Then it holds the list at its end, as a
// user who dragged the scroll bar there and keeps it there, until the last row shows.
const pageScript = reportingPage(`
  ${conversationRecord.toString()}
  var newest = Date.now();
  var records = [];
  for (var i = 0; i < ${COUNT}; i++) {
    records.push(conversationRecord({ id: "t-" + i, title: "对话 " + i, updated_at: new Date(newest - i * 1000).toISOString() }));
  }
  var answers = 0;
  var pageFetch = window.fetch;
  window.fetch = function (input, init) {
    var url = new URL(typeof input === "string" ? input : input.url, location.href);
    if (url.pathname !== "/api/threads" || ((init && init.method) || "GET") !== "GET") return pageFetch.apply(this, arguments);
    var from = Number(url.searchParams.get("cursor") || 0);
    var to = Math.min(records.length, from + ${PAGE});
    var body = JSON.stringify({ items: records.slice(from, to), has_more: to < records.length, next_cursor: to < records.length ? String(to) : null });
    if (++answers === 1) {
      for (var n = 0; n < ${PAGE}; n++) {
        records.unshift(conversationRecord({ id: "new-" + n, title: "新对话 " + n, updated_at: new Date(newest + (n + 1) * 1000).toISOString() }));
      }
    }
    return Promise.resolve(new Response(body, { status: 200, headers: { "Content-Type": "application/json" } }));
  };
  (async function () {
    var list = await until(function () {
      var found = document.querySelector("[data-sidebar] [data-thread-list]");
      return found && found.querySelector("[data-thread-id]") && found;
    }, 120000);
    if (!list) return report("no-list");
    var last = await until(function () {
      list.scrollTop = list.scrollHeight;
      return list.querySelector('[data-thread-id="t-${COUNT - 1}"]');
    }, 40000);
    report(last ? "last-row" : "no-last-row");
  })();
`);

test("the sidebar held at its end pages to its last conversation while conversations are added on the server", async () => {
  const shell = startWithPageScript(pageScript, { ...display.env, KORVEL_STANDIN_CONTROL: "1" });
  try {
    assert.equal(await reportWaiter(shell, { timeoutMs: 180_000 })("last-row"), true, "the last row never showed");
  } finally {
    await shell.stop();
  }
});
