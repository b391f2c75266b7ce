// What a shell bench case's page script has at hand, beside reportingPage's sleep, until,
// server and report (tests/integration/lib/page.mjs). The case's body runs after these.
export const pageKit = `
  // A figure for the bench's table: reported as fig-NAME=VALUE.
  function figure(name, value) {
    return report("fig-" + name + "=" + (typeof value === "number" ? value.toFixed(1) : String(value)));
  }

  // Answers requests the case grows from the page itself: serve(test, answer) with test(url, method)
  // and answer(url, init) giving the JSON body; the stand-in keeps its own small data.
  var routes = [];
  var pageFetch = window.fetch;
  window.fetch = function (input, init) {
    var url = new URL(typeof input === "string" ? input : input.url, location.href);
    var method = (init && init.method) || (typeof input === "string" ? "GET" : input.method) || "GET";
    for (var i = 0; i < routes.length; i++) {
      if (routes[i].test(url, method)) {
        var body = JSON.stringify(routes[i].answer(url, init));
        return Promise.resolve(new Response(body, { status: 200, headers: { "Content-Type": "application/json" } }));
      }
    }
    return pageFetch.apply(this, arguments);
  };
  function serve(test, answer) { routes.push({ test: test, answer: answer }); }

  // The longest time the page held its timers while watched (a 10 ms interval's longest gap);
  // stop.busyUntil is when the last hold of over 50 ms ended: the page was at work until then.
  function watchTimers() {
    var longest = 0;
    var last = performance.now();
    var id = setInterval(function () {
      var now = performance.now();
      if (now - last > 50) stop.busyUntil = now;
      longest = Math.max(longest, now - last);
      last = now;
    }, 10);
    function stop() {
      clearInterval(id);
      return Math.max(longest, performance.now() - last);
    }
    stop.busyUntil = last;
    return stop;
  }

  // Reports key-MS for every key press: from the page's first key handler to the second frame
  // after it, the one that shows the key's result. (WebKitGTK's event time stamps do not share
  // the page's clock, so the wait before the handler is left out.)
  function timeKeys() {
    document.addEventListener("keydown", function () {
      var handled = performance.now();
      requestAnimationFrame(function () {
        requestAnimationFrame(function () { report("key-" + (performance.now() - handled).toFixed(1)); });
      });
    }, true);
  }

  // The p95 frame of a scroll of selector in steps of step pixels from the top, turning back at
  // either end, a step every 16 ms: the same distance in the same steps whatever its length.
  async function scrollFrames(selector, step, steps) {
    var viewport = document.querySelector(selector);
    if (!viewport) return null;
    var frames = [];
    var last = 0;
    var recording = true;
    requestAnimationFrame(function tick(time) {
      if (last) frames.push(time - last);
      last = time;
      if (recording) requestAnimationFrame(tick);
    });
    var direction = 1;
    for (var taken = 0; taken < steps; taken++) {
      var bottom = Math.max(0, viewport.scrollHeight - viewport.clientHeight);
      var next = viewport.scrollTop + direction * step;
      if (next > bottom || next < 0) direction = -direction;
      viewport.scrollTop = Math.min(bottom, Math.max(0, next));
      await sleep(16);
    }
    recording = false;
    frames.sort(function (a, b) { return a - b; });
    return frames[Math.min(frames.length - 1, Math.floor(0.95 * frames.length))] || 0;
  }

  // find's first truthy answer, looked for at every frame's pace, within ms; else null.
  async function seen(find, ms) {
    var end = performance.now() + ms;
    for (;;) {
      var found = find();
      if (found) return found;
      if (performance.now() > end) return null;
      await sleep(16);
    }
  }

  // Waits until the text of the element find gives has stopped growing for quiet ms.
  async function textSettled(find, quiet, ms) {
    var end = performance.now() + ms;
    var length = -1;
    var since = performance.now();
    while (performance.now() < end) {
      var element = find();
      var now = element ? element.textContent.length : -1;
      if (now !== length) { length = now; since = performance.now(); }
      else if (element && performance.now() - since >= quiet) return element;
      await sleep(50);
    }
    return null;
  }

  // Opens a conversation as a link to it would.
  function openConversation(id) {
    history.pushState(null, "", "/c/" + id);
    dispatchEvent(new PopStateEvent("popstate"));
  }

  // A new conversation in the stand-in, for the case to answer its history itself.
  async function newThread(title) {
    var answer = await pageFetch((await server()) + "/api/threads", {
      method: "POST",
      headers: { "Content-Type": "application/json" },
      body: JSON.stringify({ title: title, bound_skill: "", work_dir: "", parent_id: null }),
    });
    return (await answer.json()).id;
  }

  // Answers the conversation's history pages from rows (oldest first), newest page first as the server does.
  function serveHistory(thread, rows) {
    serve(
      function (url, method) { return method === "GET" && url.pathname === "/api/threads/" + thread + "/messages"; },
      function (url) {
        var limit = Number(url.searchParams.get("limit") || 24);
        var offset = Number(url.searchParams.get("offset") || 0);
        var end = Math.max(0, rows.length - offset);
        return { items: rows.slice(Math.max(0, end - limit), end), total: rows.length };
      },
    );
  }

  function messageRow(id, role, content) {
    return { id: id, role: role, content: content, created_at: "2026-01-01T00:00:00", meta: {} };
  }

  var composer = function () { return document.querySelector('[aria-label="消息输入框"]'); };
`;
