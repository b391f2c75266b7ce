// What the server refuses before any route runs: pages of foreign origins, names other than
// loopback in Host (DNS rebinding), bodies that are not declared JSON, and oversized bodies.

import assert from "node:assert/strict";
import { after, before, beforeEach, describe, test } from "node:test";
import { call, startServer, type CallOptions, type RunningServer } from "./server-process";

const HARNESS_ORIGIN = "http://127.0.0.1:41999";
const MIB = 1024 * 1024;

let server: RunningServer;
before(async () => {
  server = await startServer({ KORVEL_STANDIN_ORIGINS: HARNESS_ORIGIN, KORVEL_STANDIN_CONTROL: "1", KORVEL_STANDIN_AGENT_PACE: "0" });
});
after(() => server.stop());
beforeEach(() => call(server.port, "POST", "/__control/reset"));

const threadCount = async () => (JSON.parse((await call(server.port, "GET", "/api/threads")).body) as { items: unknown[] }).items.length;

/** A JSON text of exactly `size` bytes. */
const settingOfSize = (size: number) => {
  const frame = JSON.stringify({ value: "" });
  return JSON.stringify({ value: "x".repeat(size - frame.length) });
};

const webSocket = (origin: string | undefined, host?: string): CallOptions => ({
  headers: {
    Connection: "Upgrade",
    Upgrade: "websocket",
    "Sec-WebSocket-Version": "13",
    "Sec-WebSocket-Key": "dGhlIHNhbXBsZSBub25jZQ==",
    ...(origin === undefined ? {} : { Origin: origin }),
    ...(host === undefined ? {} : { Host: host }),
  },
});

const json = (text: string, type = "application/json"): CallOptions => ({ body: text, headers: { "Content-Type": type } });

interface Case {
  name: string;
  method: string;
  path: string;
  options: CallOptions;
  status: number;
  detail: string;
}

const refused: Case[] = [
  ...["https://evil.example", "null", "korvel://localhost.evil.example", "http://localhost:5174", "http://localhost:5173", "http://127.0.0.1:5173"].map((origin) => ({
    name: `a page of ${origin}`,
    method: "POST",
    path: "/api/threads",
    options: { json: { title: "x" }, headers: { Origin: origin } },
    status: 403,
    detail: "Origin not allowed",
  })),
  {
    name: "a foreign preflight",
    method: "OPTIONS",
    path: "/api/threads",
    options: { headers: { Origin: "https://evil.example", "Access-Control-Request-Method": "POST" } },
    status: 403,
    detail: "Origin not allowed",
  },
  {
    name: "a foreign origin on a control route",
    method: "POST",
    path: "/__control/reset",
    options: { headers: { Origin: "https://evil.example" } },
    status: 403,
    detail: "Origin not allowed",
  },
  ...["evil.example", "evil.example:80", "127.0.0.1.evil.example", "localhost.evil.example:8080", "[::1].evil", "127.0.0.2"].map(
    (host) => ({
      name: `Host "${host}"`,
      method: "GET",
      path: "/api/health",
      options: { headers: { Host: host } },
      status: 421,
      detail: "Host is not a loopback address",
    }),
  ),
  ...[
    ["text/plain", "text/plain;charset=UTF-8", "application/x-www-form-urlencoded", "multipart/form-data; boundary=b", "application/jsonp"].map(
      (type) => ({ name: `a ${type} body`, options: json('{"title":"x"}', type) }),
    ),
    [{ name: "a body without a type", options: { body: '{"title":"x"}' } }],
  ]
    .flat()
    .map((entry) => ({ ...entry, method: "POST", path: "/api/threads", status: 415, detail: "request body must be application/json" })),
  {
    name: "a body declared larger than 1 MiB",
    method: "PUT",
    path: "/api/settings/UI_SCALE",
    options: json(settingOfSize(MIB + 1)),
    status: 413,
    detail: "request body is larger than 1 MiB",
  },
  {
    name: "a chunked body growing past 1 MiB",
    method: "PUT",
    path: "/api/settings/UI_SCALE",
    options: { body: settingOfSize(MIB + 1), headers: { "Content-Type": "application/json", "Transfer-Encoding": "chunked" } },
    status: 413,
    detail: "request body is larger than 1 MiB",
  },
  {
    // Refused from its headers alone: the body is never sent.
    name: "a chat message declared larger than 32 MiB",
    method: "POST",
    path: "/api/chat",
    options: { body: "", headers: { "Content-Type": "application/json", "Content-Length": String(32 * MIB + 1) } },
    status: 413,
    detail: "request body is larger than 32 MiB",
  },
  { name: "a WebSocket from a foreign page", method: "GET", path: "/api/terminal/ws", options: webSocket("https://evil.example"), status: 403, detail: "Origin not allowed" },
  {
    name: "a WebSocket to a foreign Host",
    method: "GET",
    path: "/api/terminal/ws",
    options: webSocket("korvel://localhost", "evil.example"),
    status: 421,
    detail: "Host is not a loopback address",
  },
  { name: "a WebSocket to a path without a socket route", method: "GET", path: "/api/nothing/ws", options: webSocket("korvel://localhost"), status: 404, detail: "Not Found" },
  { name: "a WebSocket without Origin to an unknown path", method: "GET", path: "/nope", options: webSocket(undefined), status: 404, detail: "Not Found" },
];

describe("refused, with a JSON detail and nothing changed", () => {
  for (const refusal of refused) {
    test(refusal.name, async () => {
      const before = await threadCount();
      const answer = await call(server.port, refusal.method, refusal.path, refusal.options);
      assert.deepEqual(
        { status: answer.status, type: answer.headers["content-type"], body: JSON.parse(answer.body) },
        { status: refusal.status, type: "application/json", body: { detail: refusal.detail } },
      );
      const granted = Object.keys(answer.headers).filter((name) => name.startsWith("access-control-allow-"));
      if (refusal.detail === "Origin not allowed") assert.deepEqual(granted, []);
      assert.equal(await threadCount(), before);
      const active = JSON.parse((await call(server.port, "GET", "/api/active-threads")).body) as { ids: string[] };
      assert.deepEqual(active.ids, []);
    });
  }
});

test("a text/plain chat send starts no agent turn", async () => {
  const send = json(JSON.stringify({ thread_id: "fresh", message: "#quick" }), "text/plain");
  assert.equal((await call(server.port, "POST", "/api/chat", send)).status, 415);
  // 404: neither a conversation nor a run of that id.
  assert.equal((await call(server.port, "GET", "/api/threads/fresh/status")).status, 404);
});

describe("served", () => {
  const origins = [undefined, "korvel://localhost", HARNESS_ORIGIN];
  for (const origin of origins) {
    test(`a JSON write ${origin === undefined ? "without Origin" : `from ${origin}`}`, async () => {
      const headers: Record<string, string> = origin === undefined ? {} : { Origin: origin };
      const created = await call(server.port, "POST", "/api/threads", { json: { title: "x" }, headers });
      assert.equal(created.status, 200);
      assert.equal(created.headers["access-control-allow-origin"], origin);
      if (origin === undefined) return;
      const preflight = await call(server.port, "OPTIONS", "/api/threads", {
        headers: { ...headers, "Access-Control-Request-Method": "POST" },
      });
      assert.deepEqual([preflight.status, preflight.headers["access-control-allow-origin"]], [204, origin]);
    });
  }

  const hosts = ["127.0.0.1", "127.0.0.1:8123", "localhost", "localhost:8123", "LOCALHOST:8123", "[::1]", "[::1]:8123"];
  for (const host of hosts) {
    test(`Host "${host}"`, async () => {
      assert.equal((await call(server.port, "GET", "/api/health", { headers: { Host: host } })).status, 200);
    });
  }

  const bodies: ReadonlyArray<readonly [string, string, CallOptions, number]> = [
    ["a JSON body with a charset", "/api/settings/UI_SCALE", json('{"value":"110"}', "application/json; charset=utf-8"), 200],
    ["a JSON type in capitals", "/api/settings/UI_SCALE", json('{"value":"110"}', "Application/JSON"), 200],
    ["a JSON body of exactly 1 MiB", "/api/settings/UI_SCALE", json(settingOfSize(MIB)), 200],
    ["a bodiless POST with another type", "/api/threads/t1/cancel", { body: "", headers: { "Content-Type": "text/plain" } }, 200],
    ["an empty body on a JSON route: not JSON, not a wrong type", "/api/settings/UI_SCALE", { body: "", headers: { "Content-Type": "text/plain" } }, 400],
  ];
  for (const [name, path, options, status] of bodies) {
    test(name, async () => {
      const method = path.endsWith("/cancel") ? "POST" : "PUT";
      assert.equal((await call(server.port, method, path, options)).status, status);
    });
  }

  test("a chat message with five 2 MiB documents", async () => {
    const document = { kind: "document", mime: "text/plain", markdown: "文".repeat((2 * MIB) / 3), name: "a.txt", source_size: 1, extraction: "text" };
    const answer = await call(server.port, "POST", "/api/chat", {
      json: { thread_id: "t1", message: "#quick", attachments: Array.from({ length: 5 }, () => document) },
    });
    assert.equal(answer.status, 200);
    assert.match(answer.body, /"type":"stream_end"/);
  });
});
