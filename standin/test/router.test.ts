import assert from "node:assert/strict";
import { test } from "node:test";
import { Router, type Lookup } from "../src/http/router";

function routerWith(patterns: ReadonlyArray<readonly [string, string]>): Router {
  const router = new Router();
  for (const [method, pattern] of patterns) router.add(method, pattern, () => {});
  return router;
}

function summary(lookup: Lookup): unknown {
  switch (lookup.kind) {
    case "found":
      return { pattern: lookup.pattern, params: lookup.params };
    case "method-not-allowed":
      return { allow: lookup.allow };
    case "not-found":
      return "not found";
  }
}

// {id} routes are added first on purpose: fixed segments must win whatever the order.
const router = routerWith([
  ["GET", "/api/skills/{id}"],
  ["DELETE", "/api/skills/{id}"],
  ["GET", "/api/skills/fetch-preview"],
  ["GET", "/api/work/runtimes/{id}/detail"],
  ["POST", "/api/work/runtimes/scan"],
  ["GET", "/api/threads/{id}/status"],
  ["GET", "/api/threads"],
]);

const cases: ReadonlyArray<readonly [string, string, unknown]> = [
  ["GET", "/api/skills/fetch-preview", { pattern: "/api/skills/fetch-preview", params: {} }],
  ["GET", "/api/skills/s1", { pattern: "/api/skills/{id}", params: { id: "s1" } }],
  ["POST", "/api/work/runtimes/scan", { pattern: "/api/work/runtimes/scan", params: {} }],
  ["GET", "/api/work/runtimes/scan/detail", { pattern: "/api/work/runtimes/{id}/detail", params: { id: "scan" } }],
  ["GET", "/api/threads/a%2Fb%20c/status", { pattern: "/api/threads/{id}/status", params: { id: "a/b c" } }],
  ["HEAD", "/api/threads", { pattern: "/api/threads", params: {} }],
  ["PUT", "/api/skills/s1", { allow: ["GET", "DELETE"] }],
  ["GET", "/api/threads//status", "not found"],
  ["GET", "/api/threads/x/status/more", "not found"],
  ["GET", "/api/threads/", "not found"],
  ["GET", "/api/threads/%E0%A4%A/status", "not found"],
  ["GET", "/api/nope", "not found"],
];

for (const [method, path, expected] of cases) {
  test(`${method} ${path}`, () => {
    assert.deepEqual(summary(router.lookup(method, path)), expected);
  });
}

test("a route added twice is refused", () => {
  assert.throws(() => routerWith([["GET", "/api/a/{id}"], ["GET", "/api/a/{id}"]]), /added twice/);
});

test("two names for one {segment} position are refused", () => {
  assert.throws(() => routerWith([["GET", "/api/a/{id}"], ["GET", "/api/a/{key}/x"]]), /clashes/);
});
