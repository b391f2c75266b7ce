import assert from "node:assert/strict";
import { after, before, test } from "node:test";
import { call, callJson, startServer, type RunningServer } from "./server-process";

let server: RunningServer;
before(async () => (server = await startServer({ KORVEL_STANDIN_CONTROL: "1" })));
after(() => server.stop());

test("the renderer page is one embeddable page that speaks the message protocol", async () => {
  const page = await call(server.port, "GET", "/api/infographic/renderer");
  assert.equal(page.status, 200);
  assert.match(String(page.headers["content-type"]), /^text\/html/);
  assert.equal(page.headers["x-frame-options"], undefined);
  // Framed by any page (no frame-ancestors), its own inline code only, nothing fetched, an opaque origin.
  const policy = String(page.headers["content-security-policy"]).split("; ");
  assert.deepEqual(policy.filter((directive) => /^(default-src|script-src|img-src|sandbox|frame-ancestors)\b/.test(directive)), [
    "default-src 'none'",
    "script-src 'unsafe-inline'",
    "img-src data:",
    "sandbox allow-scripts",
  ]);
  assert.equal(page.headers["x-content-type-options"], "nosniff");
  assert.doesNotMatch(page.body, /<script[^>]+src=|<link[^>]+href=/, "no asset outside the page");
  for (const type of ["catalog-request", "render", "export", "camera", "resource", "ready", "catalog", "loaded", "size", "pointer", "change", "warning", "error", "export-error", "resource-request"]) {
    assert.ok(page.body.includes(`"${type}"`) || page.body.includes(`korvel:infographic-${type}"`), type);
  }
});

test("resources answer SVG for known pictures and 404 for others", async () => {
  const icon = await call(server.port, "GET", "/api/infographic/resource?kind=icon&id=star");
  assert.equal(icon.status, 200);
  assert.match(icon.body, /<svg/);
  for (const query of ["kind=icon&id=none", "kind=photo&id=star", ""]) {
    assert.equal((await call(server.port, "GET", `/api/infographic/resource?${query}`)).status, 404, query);
  }
});

test("a preview record is stored under a URL-safe token of its content and read back until the reset", async () => {
  const created = await callJson(server.port, "POST", "/api/infographic/preview", { syntax: "infographic list-row-simple\ndata\n", theme: "sepia", title: "" });
  assert.equal(created.status, 200);
  const token = (created.body as { token: string }).token;
  assert.match(token, /^[A-Za-z0-9_-]{12,}$/);
  const again = await callJson(server.port, "POST", "/api/infographic/preview", { syntax: "infographic list-row-simple\ndata\n", theme: "light", title: "Infographic" });
  assert.equal((again.body as { token: string }).token, token, "the same record, the same token");
  const other = await callJson(server.port, "POST", "/api/infographic/preview", { syntax: "infographic list-row-simple\ndata\n", theme: "dark" });
  assert.notEqual((other.body as { token: string }).token, token);
  const read = await callJson(server.port, "GET", `/api/infographic/preview/${token}/data`);
  assert.deepEqual(read.body, { syntax: "infographic list-row-simple\ndata\n", theme: "light", title: "Infographic" });

  for (const body of [{}, { syntax: "  " }, { syntax: 3 }]) {
    assert.equal((await callJson(server.port, "POST", "/api/infographic/preview", body)).status, 422, JSON.stringify(body));
  }
  await call(server.port, "POST", "/__control/reset");
  assert.equal((await call(server.port, "GET", `/api/infographic/preview/${token}/data`)).status, 404);
});

test("a picture data URL is written as bytes and the place is answered", async () => {
  const path = "/workspace/demo/plan.png";
  const written = await callJson(server.port, "PUT", "/api/fs/write-data-url", { path, data_url: "data:image/png;base64,iVBORw0=" });
  assert.deepEqual(written.body, { path });
  const back = await call(server.port, "GET", `/api/files?path=${encodeURIComponent(path)}`);
  assert.equal(back.status, 200);
  assert.match(String(back.headers["content-type"]), /^image\/png/);
  const cases: Array<[unknown, number]> = [
    [{ path, data_url: "not a data url" }, 422],
    [{ path, data_url: "data:image/png,plain" }, 422],
    [{ path: "/etc/x.png", data_url: "data:image/png;base64,AA==" }, 403],
  ];
  for (const [body, status] of cases) assert.equal((await callJson(server.port, "PUT", "/api/fs/write-data-url", body)).status, status, JSON.stringify(body));
});
