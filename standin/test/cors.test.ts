import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { call, startServer, type RunningServer } from "./server-process";

const HARNESS_ORIGIN = "http://127.0.0.1:41999";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_ORIGINS: `http://other.test,${HARNESS_ORIGIN}` })));
after(() => server.stop());

const allowed = ["korvel://localhost", HARNESS_ORIGIN];
// The development server's origins are trusted only when the environment asks for them.
const refused = ["http://evil.test", "null", "korvel://localhost.evil.test", "http://localhost:5174", "http://localhost:5173", "http://127.0.0.1:5173", "KORVEL://LOCALHOST"];

const preflight = (origin: string) => ({
  Origin: origin,
  "Access-Control-Request-Method": "PATCH",
  "Access-Control-Request-Headers": "content-type",
  "Access-Control-Request-Private-Network": "true",
});

for (const origin of allowed) {
  test(`allowed origin ${origin}: echoed on success, error and preflight`, async () => {
    for (const [path, status] of [["/api/health", 200], ["/api/nope", 404]] as const) {
      const answer = await call(server.port, "GET", path, { headers: { Origin: origin } });
      assert.equal(answer.status, status);
      assert.equal(answer.headers["access-control-allow-origin"], origin, path);
      assert.equal(answer.headers.vary, "Origin");
    }
    const answer = await call(server.port, "OPTIONS", "/api/threads/x", { headers: preflight(origin) });
    assert.equal(answer.status, 204);
    assert.equal(answer.body, "");
    assert.deepEqual(
      {
        origin: answer.headers["access-control-allow-origin"],
        methods: answer.headers["access-control-allow-methods"],
        headers: answer.headers["access-control-allow-headers"],
        maxAge: answer.headers["access-control-max-age"],
        privateNetwork: answer.headers["access-control-allow-private-network"],
        credentials: answer.headers["access-control-allow-credentials"],
      },
      {
        origin,
        methods: "GET, POST, PUT, PATCH, DELETE, HEAD, OPTIONS",
        headers: "content-type",
        maxAge: "600",
        privateNetwork: "true",
        credentials: undefined,
      },
    );
  });
}

test("preflights for DELETE and for JSON PUT on any /api/ path, known or not", async () => {
  const cases = [
    ["/api/skills/demo", "DELETE", undefined],
    ["/api/memory/working", "PUT", "content-type"],
    ["/api/threads/t1", "PATCH", "content-type, accept"],
  ] as const;
  for (const [path, method, requested] of cases) {
    const headers: Record<string, string> = { Origin: "korvel://localhost", "Access-Control-Request-Method": method };
    if (requested) headers["Access-Control-Request-Headers"] = requested;
    const answer = await call(server.port, "OPTIONS", path, { headers });
    assert.equal(answer.status, 204, path);
    assert.equal(answer.headers["access-control-allow-origin"], "korvel://localhost", path);
    assert.ok(answer.headers["access-control-allow-methods"]?.split(", ").includes(method), path);
    assert.equal(answer.headers["access-control-allow-headers"], requested ?? "Content-Type, Accept, Cache-Control, Pragma", path);
  }
});

test("a preflight without requested headers or private network gets the default header list only", async () => {
  const answer = await call(server.port, "OPTIONS", "/api/settings/UI_SCALE", {
    headers: { Origin: "korvel://localhost", "Access-Control-Request-Method": "PUT" },
  });
  assert.equal(answer.headers["access-control-allow-headers"], "Content-Type, Accept, Cache-Control, Pragma");
  assert.equal(answer.headers["access-control-allow-private-network"], undefined);
});

for (const origin of refused) {
  test(`refused origin ${origin}: no CORS header anywhere`, async () => {
    const answers = [
      await call(server.port, "GET", "/api/health", { headers: { Origin: origin } }),
      await call(server.port, "GET", "/api/nope", { headers: { Origin: origin } }),
      await call(server.port, "OPTIONS", "/api/threads/x", { headers: preflight(origin) }),
    ];
    for (const answer of answers) {
      const corsHeaders = Object.keys(answer.headers).filter((name) => name.startsWith("access-control-"));
      assert.deepEqual(corsHeaders, []);
    }
  });
}
