// Start-up inside the shell: the port, the request wrappers, the health wait and the preview token.
import { expect, expectRendered, test } from "./fixtures";
import { installFakeShell, settledFetches } from "./fakeShell";

test("with port 51234 the wrappers send paths beginning with / to the server and leave the rest", async ({ page, baseURL }) => {
  const base = "http://127.0.0.1:51234";
  await installFakeShell(page, { port: 51234 });
  await page.route(`${base}/**`, (route) =>
    route.fulfill({
      headers: { "Access-Control-Allow-Origin": "*" },
      contentType: "application/json",
      body: route.request().url().endsWith("/api/settings") ? '{"items":[]}' : "{}",
    }),
  );
  await page.route("https://other.example/**", (route) =>
    route.fulfill({ headers: { "Access-Control-Allow-Origin": "*" }, body: "{}" }),
  );
  const requested: string[] = [];
  page.on("request", (request) => requested.push(request.url()));

  await page.goto("/");
  await expectRendered(page);
  expect(requested).toContain(`${base}/api/health`);
  expect(requested).toContain(`${base}/api/settings`);

  const eventSource = await page.evaluate(async () => {
    await fetch("/api/models");
    await fetch("https://other.example/data.json");
    await fetch(new URL("/api/url-object", location.href));
    await fetch(new Request(new URL("/api/request-object", location.href)));
    const source = new EventSource("/api/channels/wechat/login-stream?session=a%20b");
    const result = {
      constants: [EventSource.CONNECTING, EventSource.OPEN, EventSource.CLOSED],
      sameProto: Object.getPrototypeOf(source) === EventSource.prototype,
      isInstance: source instanceof EventSource,
      url: source.url,
    };
    source.close();
    return result;
  });

  expect(eventSource).toEqual({
    constants: [0, 1, 2],
    sameProto: true,
    isInstance: true,
    url: `${base}/api/channels/wechat/login-stream?session=a%20b`,
  });
  expect(requested).toEqual(
    expect.arrayContaining([
      `${base}/api/models`,
      "https://other.example/data.json",
      `${baseURL}/api/url-object`,
      `${baseURL}/api/request-object`,
    ]),
  );
});

test("health answering 503, 503, 200: three attempts 300 ms apart, then the page renders", async ({ page, standin }) => {
  await standin.script({ route: "/api/health", status: 503, times: 2 });
  await installFakeShell(page, { port: standin.port });
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1000);
  const healthChecks = () => standin.log().then((log) => log.filter((r) => r.path === "/api/health").map((r) => r.status));

  const attemptsDone = () => settledFetches(page, "/api/health");

  await page.goto("/");
  await expect.poll(attemptsDone).toBe(1);
  await page.clock.runFor(299);
  expect(await healthChecks()).toEqual([503]);
  await page.clock.runFor(1);
  await expect.poll(attemptsDone).toBe(2);
  expect(await healthChecks()).toEqual([503, 503]);
  await expect(page.locator("#root")).toBeEmpty();
  await page.clock.runFor(300);
  await expectRendered(page);
  await expect
    .poll(async () =>
      (await standin.log())
        .filter((r) => ["/api/health", "/api/settings"].includes(r.path))
        .map((r) => `${r.method} ${r.path} ${r.status}`),
    )
    .toEqual(["GET /api/health 503", "GET /api/health 503", "GET /api/health 200", "GET /api/settings 200"]);
});

test("a health attempt that hangs is cut off at the 20 s deadline and the page renders", async ({ page, standin }) => {
  await standin.script({ route: "/api/health", delayMs: 60_000 });
  await installFakeShell(page, { port: standin.port });
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1000);
  const firstAttempt = page.waitForRequest(`${standin.url}/api/health`);

  await page.goto("/");
  await firstAttempt;
  await page.clock.runFor(19_999);
  await expect(page.locator("#root")).toBeEmpty();
  await page.clock.runFor(1);
  await expect.poll(() => settledFetches(page, "/api/health")).toBe(1);
  await page.clock.runFor(300);
  await expectRendered(page);
});

test("a refused get_api_port leaves addresses relative and the page still renders", async ({ page, standin }) => {
  const errors: string[] = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  await installFakeShell(page, { port: standin.port, refuse: ["get_api_port"] });

  await page.goto("/");
  await expectRendered(page);
  expect(errors.some((text) => text.startsWith("解析 API 端口失败："))).toBe(true);
  // No health wait; the settings request went to the page's own origin, which forwards /api/ to the server.
  await expect.poll(() => standin.log().then((log) => log.map((r) => r.path))).toContain("/api/settings");
  expect((await standin.log()).map((r) => r.path)).not.toContain("/api/health");
});

test.describe("preview token", () => {
  for (const [query, token] of [
    ["?igPreview=%20abc%20", "abc"],
    ["?infographicPreview=&igPreview=z", "z"],
    ["?infographicPreview=%20%20&igPreview=z", null],
    ["", null],
  ] as const) {
    test(`"${query}" renders ${token === null ? "the application frame" : `the preview of ${token}`}`, async ({ page }) => {
      await page.goto(`/${query}`);
      await expectRendered(page);
      const preview = page.locator("[data-preview-token]");
      if (token === null) await expect(preview).toHaveCount(0);
      else await expect(preview).toHaveAttribute("data-preview-token", token);
    });
  }
});

test("a view that fails to load shows the error screen, and 重新加载 reloads the page", async ({ page, request }) => {
  const errors: string[] = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  const entry = (await (await request.get("/index.html")).text()).match(/src="(\/assets\/[^"]+\.js)"/)![1]!;
  // Every script but the entry fails, so the lazily loaded view cannot load.
  await page.route("**/assets/*.js", (route) =>
    new URL(route.request().url()).pathname === entry ? route.continue() : route.abort(),
  );

  await page.goto("/");
  await expect(page.getByRole("heading", { name: "界面渲染出错" })).toBeVisible();
  await expect(page.getByRole("alert").locator("pre")).toContainText("/assets/");
  expect(errors.some((text) => text.startsWith("[ErrorBoundary] 渲染异常:"))).toBe(true);

  await page.unroute("**/assets/*.js");
  await page.getByRole("button", { name: "重新加载" }).click();
  await expect(page.getByRole("heading", { name: "界面渲染出错" })).toBeHidden();
  await expectRendered(page);
});
