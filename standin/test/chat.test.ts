import assert from "node:assert/strict";
import { after, before, beforeEach, test } from "node:test";
import { openStream } from "./chat-stream-client";
import { call, startServer, callJson, type RunningServer } from "./server-process";

let server: RunningServer;
const json = (method: string, path: string, body?: unknown) => callJson(server.port, method, path, body);
const chat = (thread: string, message: string) => openStream(server.port, "POST", "/api/chat", { thread_id: thread, message });

before(async () => {
  server = await startServer({ KORVEL_STANDIN_CONTROL: "1", KORVEL_STANDIN_AGENT_PACE: "0.05" });
});
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

test("a whole answer: one JSON data line per event, ending with stream_end, then idle", async () => {
  const stream = await chat("t1", "写一份纪要");
  await stream.ended;
  assert.equal(stream.status, 200);
  assert.doesNotMatch(stream.raw(), /\r/);
  assert.match(stream.raw(), /^(data: \{[^\n]*\}\n\n)+$/);
  const types = stream.events().map((event) => event.type);
  assert.equal(types.at(-1), "stream_end");
  assert.ok(["turn_start", "reasoning", "text", "tool_start", "tool_output", "tool_end", "context_usage"].every((t) => types.includes(t)));
  const ends = stream.events().filter((event) => event.type === "tool_end");
  for (const end of ends) {
    assert.ok(stream.events().some((event) => event.type === "tool_start" && event.id === end.id), `tool_start before ${end.id}`);
  }
  assert.deepEqual((await json("GET", "/api/threads/t1/status")).body?.running, false);
});

test("history: the user row and the answer rebuilt from its events, usage summed", async () => {
  const stream = await chat("t1", "写一份纪要");
  await stream.ended;
  const { body } = await json("GET", "/api/threads/t1/messages?limit=24&offset=0");
  const items = body?.items as Array<Record<string, any>>;
  assert.equal(body?.total, 2);
  assert.deepEqual(items.map((row) => row.role), ["user", "assistant"]);
  assert.match(items[0]!.created_at, /^\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{6}Z$/);
  const answer = items[1]!;
  const texts = stream.events().filter((e) => e.type === "text").map((e) => e.content).join("");
  assert.equal(answer.content, texts);
  assert.deepEqual(answer.meta.file_cards, ["/workspace/demo/notes.md"]);
  const storedKinds = answer.meta.steps.map((step: { type: string }) => step.type);
  assert.deepEqual(storedKinds.filter((k: string) => k === "turn_start").length, 3);
  const usage = stream.events().filter((e) => e.type === "context_usage");
  const sum = (key: string) => usage.reduce((total, e) => total + (e[key] as number), 0);
  assert.equal(answer.meta.usage.input_tokens, sum("input_tokens"));
  assert.equal(answer.meta.usage.output_tokens, sum("output_tokens"));
});

test("a second send while running is refused with 409 until cancel has answered", async () => {
  const first = await chat("t1", "#ask 需要确认");
  await first.waitFor("ask_user");
  const busy = await json("POST", "/api/chat", { thread_id: "t1", message: "again" });
  assert.equal(busy.status, 409);
  assert.equal(typeof busy.body?.detail, "string");
  assert.deepEqual((await json("GET", "/api/active-threads")).body, { ids: ["t1"] });
  await json("POST", "/api/threads/t1/cancel");
  await first.ended;
  assert.equal(first.events().at(-1)?.type, "stream_end");
  assert.deepEqual((await json("GET", "/api/active-threads")).body, { ids: [] });
  const retry = await chat("t1", "#quick again");
  await retry.ended;
  assert.equal(retry.status, 200);
});

test("leaving mid-answer keeps the run; re-attaching replays, marks the catch-up, then goes on live", async () => {
  const first = await chat("t1", "#ask 需要确认");
  await first.waitFor("ask_user");
  const seen = first.events();
  first.abort();
  assert.equal((await json("GET", "/api/threads/t1/status")).body?.running, true);

  const attached = await openStream(server.port, "GET", "/api/threads/t1/stream");
  await attached.waitFor("replay_caught_up");
  assert.deepEqual(attached.events(), [...seen, { type: "replay_caught_up" }]);
  assert.equal((await json("POST", "/api/reply", { thread_id: "t1", answer: "表格" })).status, 200);
  await attached.ended;
  const live = attached.events().slice(seen.length + 1);
  assert.equal(live[0]?.type, "ask_user_answered");
  assert.equal(live.at(-1)?.type, "stream_end");
  assert.equal(attached.events().filter((e) => e.type === "ask_user").length, 1);
});

test("a #hold answer runs until a reply ends it", async () => {
  const held = await chat("t1", "#hold 等我");
  await held.waitFor("text");
  assert.equal((await json("GET", "/api/threads/t1/status")).body?.running, true);
  assert.equal((await json("POST", "/api/reply", { thread_id: "t1", answer: "继续" })).status, 200);
  await held.ended;
  assert.equal(held.events().at(-1)?.type, "stream_end");
  assert.equal((await json("GET", "/api/threads/t1/status")).body?.running, false);
});

test("re-attaching after the run ended replays it all, then the mark, then closes", async () => {
  const first = await chat("t1", "#quick");
  await first.ended;
  const attached = await openStream(server.port, "GET", "/api/threads/t1/stream");
  await attached.ended;
  assert.deepEqual(attached.events(), [...first.events(), { type: "replay_caught_up" }]);
});

test("a reply without an open question fails", async () => {
  assert.equal((await json("POST", "/api/reply", { thread_id: "nobody", answer: "x" })).status, 409);
});

test("a send without a message gives a detail list", async () => {
  const answer = await json("POST", "/api/chat", { thread_id: "t1" });
  assert.equal(answer.status, 422);
  assert.deepEqual(answer.body, { detail: [{ msg: "message 必须是文本" }] });
});

test("history pages count from the newest, oldest first within a page", async () => {
  for (let i = 0; i < 20; i++) await (await chat("t1", `#quick ${i}`)).ended;
  const first = await json("GET", "/api/threads/t1/messages?limit=24&offset=0");
  const older = await json("GET", "/api/threads/t1/messages?limit=24&offset=24");
  const contents = (page: typeof first) => (page.body?.items as Array<{ content: string }>).map((row) => row.content);
  assert.equal(first.body?.total, 40);
  assert.equal(contents(first).length, 24);
  assert.equal(contents(first)[0], "#quick 8");
  assert.equal(contents(first).at(-1), "好的。");
  assert.equal(contents(older).length, 16);
  assert.equal(contents(older)[0], "#quick 0");
});

test("an article answer: the article between its tags, with picture markers", async () => {
  const stream = await chat("t1", "#article 写一篇远程办公的推文");
  await stream.ended;
  const text = stream.events().filter((event) => event.type === "text").map((event) => event.content).join("");
  const article = /<wechat_article>([\s\S]*)<\/wechat_article>/.exec(text)?.[1] ?? "";
  assert.match(article, /^# /m);
  assert.equal(article.match(/<wechat_image>[\s\S]*?<\/wechat_image>/g)?.length, 2);
});

test("a #long-N answer streams about N KB of Markdown in small text events", async () => {
  const stream = await chat("t1", "#long-8");
  await stream.ended;
  const texts = stream.events().filter((event) => event.type === "text").map((event) => String(event.content));
  const bytes = new TextEncoder().encode(texts.join("")).length;
  assert.ok(bytes >= 8 * 1024 && bytes < 10 * 1024, `${bytes} bytes`);
  assert.ok(texts.every((text) => text.length <= 64));
  assert.match(texts.join(""), /^## 第 1 节\n\n[^]*```ts\n[^]*\| 字段 \| 说明 \|/);
});
