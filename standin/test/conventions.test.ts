// What every answer of the server shares, whatever the route: standard reason
// phrases, JSON error bodies {"detail": text}, and the CORS header for the
// shell's origin on successes and failures alike.

import assert from "node:assert/strict";
import { after, before, describe, test } from "node:test";
import { call, startServer, type CallOptions, type RunningServer } from "./server-process";

const SHELL_ORIGIN = "korvel://localhost";

let server: RunningServer;
before(async () => {
  server = await startServer({ KORVEL_STANDIN_CONTROL: "1" });
  await call(server.port, "POST", "/__control/script", { json: { route: "/api/settings", method: "GET", status: 503 } });
});
after(() => server.stop());

interface Failure {
  name: string;
  method: string;
  path: string;
  options?: CallOptions;
  status: number;
  reason: string;
  detail: string;
}

const failures: Failure[] = [
  { name: "unknown /api/ route", method: "GET", path: "/api/nope", status: 404, reason: "Not Found", detail: "Not Found" },
  { name: "path outside /api/", method: "GET", path: "/elsewhere", status: 404, reason: "Not Found", detail: "Not Found" },
  { name: "wrong method", method: "DELETE", path: "/api/health", status: 405, reason: "Method Not Allowed", detail: "Method Not Allowed" },
  {
    name: "body that is not JSON",
    method: "PUT",
    path: "/api/settings/UI_SCALE",
    options: { body: "{", headers: { "Content-Type": "application/json" } },
    status: 400,
    reason: "Bad Request",
    detail: "request body is not JSON",
  },
  {
    name: "invalid field",
    method: "PUT",
    path: "/api/settings/UI_SCALE",
    options: { json: { value: 125 } },
    status: 422,
    reason: "Unprocessable Entity",
    detail: "value must be a text",
  },
  { name: "scripted failure", method: "GET", path: "/api/settings", status: 503, reason: "Service Unavailable", detail: "Service Unavailable" },
];

describe("failures: reason phrase, JSON detail, CORS", () => {
  for (const failure of failures) {
    test(failure.name, async () => {
      const headers = { ...failure.options?.headers, Origin: SHELL_ORIGIN };
      const answer = await call(server.port, failure.method, failure.path, { ...failure.options, headers });
      assert.deepEqual(
        {
          status: answer.status,
          reason: answer.reason,
          type: answer.headers["content-type"],
          origin: answer.headers["access-control-allow-origin"],
          body: JSON.parse(answer.body),
        },
        {
          status: failure.status,
          reason: failure.reason,
          type: "application/json",
          origin: SHELL_ORIGIN,
          body: { detail: failure.detail },
        },
      );
    });
  }

  test("a wrong method names the allowed ones", async () => {
    const answer = await call(server.port, "DELETE", "/api/health");
    assert.equal(answer.headers.allow, "GET");
  });
});

describe("successes: JSON with CORS", () => {
  const successes = [
    ["GET", "/api/health", '{"status":"ok"}'],
    ["HEAD", "/api/health", ""],
    ["PUT", "/api/settings/CHAT_FONT_SIZE", '{"key":"CHAT_FONT_SIZE","value":"16"}'],
  ] as const;
  for (const [method, path, body] of successes) {
    test(`${method} ${path}`, async () => {
      const options = method === "PUT" ? { json: { value: "16" } } : {};
      const answer = await call(server.port, method, path, { ...options, headers: { Origin: SHELL_ORIGIN } });
      assert.deepEqual(
        [answer.status, answer.reason, answer.headers["content-type"], answer.headers["access-control-allow-origin"], answer.body],
        [200, "OK", "application/json", SHELL_ORIGIN, body],
      );
    });
  }
});
