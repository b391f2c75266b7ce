import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { CHART_HTML, CHART_PATH } from "../src/agent/fileScenarios";
import { openStream } from "./chat-stream-client";
import { call, callJson, startServer, type RunningServer } from "./server-process";

const PAGE_ORIGIN = "http://127.0.0.1:41999";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_ORIGINS: PAGE_ORIGIN, KORVEL_STANDIN_CONTROL: "1", KORVEL_STANDIN_AGENT_PACE: "0" })));
after(() => server.stop());

const path = "/workspace/demo/notes.md";
const fileUrl = (file: string) => `/api/files?path=${encodeURIComponent(file)}`;

test("a seeded file is read with its type and size, and a write is read back until the reset", async () => {
  const first = await call(server.port, "GET", fileUrl(path));
  assert.equal(first.status, 200);
  assert.match(String(first.headers["content-type"]), /^text\/markdown/);
  const head = await call(server.port, "HEAD", fileUrl(path));
  assert.equal(head.headers["content-length"], String(Buffer.byteLength(first.body)));
  assert.equal(head.body, "");

  assert.equal((await callJson(server.port, "PUT", "/api/fs/write", { path, content: "新的内容 ✓" })).status, 200);
  assert.equal((await call(server.port, "GET", fileUrl(path))).body, "新的内容 ✓");

  await call(server.port, "POST", "/__control/reset");
  assert.equal((await call(server.port, "GET", fileUrl(path))).body, first.body);
});

test("missing files, bad bodies and places outside the user's folders are refused", async () => {
  assert.equal((await call(server.port, "GET", fileUrl("/workspace/demo/none.md"))).status, 404);
  const cases: Array<[unknown, number]> = [
    [{ path }, 422],
    [{ path: "/etc/passwd", content: "x" }, 403],
    [{ path: "/workspace/demo/../../etc/x", content: "x" }, 403],
  ];
  for (const [body, status] of cases) assert.equal((await callJson(server.port, "PUT", "/api/fs/write", body)).status, status, JSON.stringify(body));
});

const write = (file: string, content: string) => callJson(server.port, "PUT", "/api/fs/write", { path: file, content });
const count = (text: string, pattern: RegExp) => text.match(pattern)?.length ?? 0;

test("GET /api/files echoes an allowed origin and allows credentials", async () => {
  const origin = PAGE_ORIGIN;
  const answer = await call(server.port, "GET", fileUrl(path), { headers: { Origin: origin } });
  assert.equal(answer.headers["access-control-allow-origin"], origin);
  assert.equal(answer.headers["access-control-allow-credentials"], "true");
});

test("the raw-file route serves a file at any depth; an HTML document asked for as a visualization gets one theme and one bridge", async () => {
  const folder = "/workspace/demo/site/深层/a b";
  const page = [
    "<html><head><title>t</title></HEAD><body><p>x</p>",
    '<script id="korvel-inline-visualization-bridge">old()</script>',
    "</BODY></html>",
  ].join("");
  await write(`${folder}/index.html`, page);
  await write(`${folder}/style.css`, "p { color: red; }");
  const raw = `/api/raw/workspace/demo/site/${encodeURIComponent("深层")}/a%20b`;

  const plain = await call(server.port, "GET", `${raw}/index.html`);
  assert.equal(plain.body, page);
  assert.match(String(plain.headers["content-type"]), /^text\/html/);
  const css = await call(server.port, "GET", `${raw}/style.css?visualization=1`);
  assert.equal(css.body, "p { color: red; }");
  assert.match(String(css.headers["content-type"]), /^text\/plain/);

  const shown = (await call(server.port, "GET", `${raw}/index.html?visualization=1&theme=dark`)).body;
  assert.equal(count(shown, /id="korvel-inline-visualization-bridge"/g), 1);
  assert.equal(count(shown, /id="korvel-inline-visualization-theme"/g), 1);
  assert.ok(!shown.includes("old()"));
  assert.match(shown, /color-scheme: dark;[^<]*--background: #151310/);
  assert.ok(shown.indexOf("korvel-inline-visualization-theme") < shown.indexOf("</HEAD>"));
  assert.ok(shown.indexOf("korvel-inline-visualization-bridge") < shown.indexOf("</BODY>"));
  assert.ok(shown.indexOf("<p>x</p>") < shown.indexOf("korvel-inline-visualization-bridge"));

  for (const missing of ["/api/raw/", "/api/raw/workspace/demo/none.html"]) {
    assert.equal((await call(server.port, "GET", missing)).status, 404, missing);
  }
});

test("every stored file is served sandboxed and typed as it is; a visualization keeps only its scripts, a PDF its viewer's", async () => {
  await write("/workspace/demo/page.html", "<script>fetch('/api/webhooks')</script>");
  await write("/workspace/demo/picture.svg", '<svg xmlns="http://www.w3.org/2000/svg"><script>alert(1)</script></svg>');
  await write("/workspace/demo/feed.xml", '<x:script xmlns:x="http://www.w3.org/1999/xhtml">alert(1)</x:script>');
  await write("/workspace/demo/blob.bin", "<script>alert(1)</script>");
  await write("/workspace/demo/guide.pdf", "%PDF-1.4");
  const cases = [
    ["/api/raw/workspace/demo/feed.xml", "sandbox"],
    [fileUrl("/workspace/demo/blob.bin"), "sandbox"],
    ["/api/raw/workspace/demo/guide.pdf", "sandbox allow-scripts allow-same-origin"],
    [fileUrl("/workspace/demo/guide.pdf"), "sandbox allow-scripts allow-same-origin"],
    ["/api/raw/workspace/demo/page.html", "sandbox"],
    ["/api/raw/workspace/demo/picture.svg", "sandbox"],
    ["/api/raw/workspace/demo/picture.svg?visualization=1", "sandbox"],
    [fileUrl("/workspace/demo/page.html"), "sandbox"],
    [fileUrl(path), "sandbox"],
    ["/api/raw/workspace/demo/page.html?visualization=1&theme=light", "sandbox allow-scripts"],
  ] as const;
  for (const [url, policy] of cases) {
    for (const method of ["GET", "HEAD"]) {
      const answer = await call(server.port, method, url);
      assert.equal(answer.status, 200, `${method} ${url}`);
      assert.equal(answer.headers["content-security-policy"], policy, `${method} ${url}`);
      assert.equal(answer.headers["x-content-type-options"], "nosniff", `${method} ${url}`);
    }
  }
});

test("a page of another origin gets a stored file as a picture, a sound, a film or a frame, never as a script, style sheet or fetch", async () => {
  await write("/workspace/demo/config.js", "var secret = 1;");
  const allowed = { Origin: PAGE_ORIGIN };
  // [Sec-Fetch-Site, Sec-Fetch-Mode, Sec-Fetch-Dest, other headers, status]
  const cases: Array<[string | null, string | null, string | null, Record<string, string>, number]> = [
    [null, null, null, {}, 200],
    ["none", "navigate", "document", {}, 200],
    ["same-origin", "no-cors", "script", {}, 200],
    ["cross-site", "navigate", "iframe", {}, 200],
    ["cross-site", "no-cors", "image", {}, 200],
    ["same-site", "no-cors", "video", {}, 200],
    ["cross-site", "no-cors", "audio", {}, 200],
    ["cross-site", "cors", "empty", allowed, 200],
    ["cross-site", "cors", "script", { Origin: "http://127.0.0.2:8000" }, 403],
    ["cross-site", "no-cors", "script", {}, 403],
    ["same-site", "no-cors", "script", {}, 403],
    ["cross-site", "no-cors", "style", {}, 403],
    ["cross-site", "no-cors", "empty", {}, 403],
    ["cross-site", "no-cors", "worker", {}, 403],
    ["cross-site", "no-cors", "embed", {}, 403],
    ["cross-site", "no-cors", null, {}, 403],
    ["cross-site", null, "image", {}, 403],
    ["cross-site", "same-origin", "empty", {}, 403],
  ];
  for (const url of [fileUrl("/workspace/demo/config.js"), "/api/raw/workspace/demo/config.js"]) {
    for (const [site, mode, dest, headers, status] of cases) {
      const metadata = Object.fromEntries(
        [["Sec-Fetch-Site", site], ["Sec-Fetch-Mode", mode], ["Sec-Fetch-Dest", dest]].filter((entry): entry is [string, string] => entry[1] !== null),
      );
      const answer = await call(server.port, "GET", url, { headers: { ...metadata, ...headers } });
      assert.equal(answer.status, status, `${url} ${JSON.stringify({ ...metadata, ...headers })}`);
      if (status === 403) assert.ok(!answer.body.includes("secret"));
    }
  }
});

test("scripts and style sheets are served as plain text, which no browser runs or applies", async () => {
  for (const [file, type] of [["app.js", "text/plain"], ["lib.mjs", "text/plain"], ["look.css", "text/plain"], ["data.json", "application/json"]]) {
    await write(`/workspace/demo/${file}`, "x");
    for (const url of [fileUrl(`/workspace/demo/${file}`), `/api/raw/workspace/demo/${file}`]) {
      const answer = await call(server.port, "GET", url);
      assert.equal(String(answer.headers["content-type"]).split(";")[0], type, url);
      assert.equal(answer.headers["x-content-type-options"], "nosniff", url);
    }
  }
});

test("what a sandboxed document asks for, with Origin null, is refused", async () => {
  for (const url of ["/api/webhooks", "/api/channels", "/api/settings", fileUrl("/workspace/demo/page.html")]) {
    const answer = await call(server.port, "GET", url, { headers: { Origin: "null" } });
    assert.equal(answer.status, 403, url);
    assert.equal(answer.headers["access-control-allow-origin"], undefined, url);
  }
});

test("a document without head or body gets the theme first and the bridge last", async () => {
  await write("/workspace/demo/bare.html", "<p>only</p>");
  const shown = (await call(server.port, "GET", "/api/raw/workspace/demo/bare.html?visualization=1")).body;
  assert.match(shown, /^<style id="korvel-inline-visualization-theme">:root \{ color-scheme: light;/);
  assert.match(shown, /<p>only<\/p><script id="korvel-inline-visualization-bridge">[\s\S]*<\/script>$/);
});

test("written files are listed in their folders and found by search", async () => {
  await write("/workspace/demo/新目录/记录.md", "# 记录\n");
  const demo = await callJson(server.port, "GET", "/api/fs/list?path=/workspace/demo");
  assert.ok(demo.body.entries.some((entry: { name: string; is_dir: boolean }) => entry.name === "新目录" && entry.is_dir));
  const folder = await callJson(server.port, "GET", `/api/fs/list?path=${encodeURIComponent("/workspace/demo/新目录")}`);
  assert.deepEqual(folder.body.entries.map((entry: { name: string }) => entry.name), ["记录.md"]);
  const found = await callJson(server.port, "GET", `/api/fs/search?root=/workspace/demo&q=${encodeURIComponent("记录")}`);
  assert.deepEqual(found.body.entries.map((entry: { rel_path: string }) => entry.rel_path), ["新目录/记录.md"]);
});

test("what an answer writes is served afterwards", async () => {
  const stream = await openStream(server.port, "POST", "/api/chat", { thread_id: "vis", message: "#vis" });
  await stream.ended;
  assert.equal((await call(server.port, "GET", fileUrl(CHART_PATH))).body, CHART_HTML);
  const nine = await openStream(server.port, "POST", "/api/chat", { thread_id: "nine", message: "#files-9" });
  await nine.ended;
  const cards = nine.events().filter((event) => event.type === "tool_end").flatMap((event) => event.files as string[]);
  assert.equal(cards.length, 9);
  for (const card of cards) assert.equal((await call(server.port, "HEAD", fileUrl(card))).status, 200, card);
});
