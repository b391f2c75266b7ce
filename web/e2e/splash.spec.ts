// The splash page: status texts over time, the health probe and splash_done, on a paused clock.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { installFakeShell, settledFetches, shellCalls } from "./fakeShell";

const status = (page: Page) => page.locator("#msg");
const splashDone = (page: Page) => shellCalls(page, "splash_done");

async function openSplash(page: Page, port: number): Promise<void> {
  await installFakeShell(page, { port, holdPort: true });
  await page.clock.install();
  await page.clock.pauseAt(Date.now() + 1000);
  await page.goto("/splash.html");
  await page.evaluate(() => window.__releasePort!());
}

test("a healthy first probe: 100 ms after the port, 即将就绪···, splash_done 250 ms after the answer", async ({ page, standin }) => {
  const probes: string[] = [];
  page.on("request", (request) => request.url().includes("/api/health") && probes.push(request.url()));
  await openSplash(page, standin.port);

  await page.clock.runFor(99);
  expect(probes).toEqual([]);
  const answer = page.waitForResponse(`${standin.url}/api/health`);
  await page.clock.runFor(1);
  expect((await answer).status()).toBe(200);
  // The text starts to change as soon as the answer is seen.
  await expect(status(page)).toHaveClass(/leave/);
  await page.clock.runFor(249);
  expect(await splashDone(page)).toEqual([]);
  await expect(status(page)).toHaveText("即将就绪···");
  await page.clock.runFor(1);
  await expect.poll(() => splashDone(page)).toHaveLength(1);
  expect(probes).toEqual([`${standin.url}/api/health`]);
});

test("while the server answers 503 the texts follow the clock, and after 30 s the probe gives up", async ({ page, standin }) => {
  await standin.script({ route: "/api/health", status: 503 });
  await openSplash(page, standin.port);

  let now = 0;
  const advance = async (ms: number) => {
    await page.clock.runFor(ms);
    now += ms;
  };
  await expect(status(page)).toHaveText("正在启动服务···");
  for (const [at, text] of [
    [1600, "加载设置···"],
    [3500, "准备工具与记忆···"],
    [8000, "启动稍慢，请稍候···"],
  ] as const) {
    const before = await status(page).textContent();
    await advance(at - now - 1);
    await expect(status(page)).toHaveText(before!);
    // The new text replaces the old one 200 ms after the change begins.
    await advance(201);
    await expect(status(page)).toHaveText(text);
  }
  await expect.poll(() => standin.log().then((log) => log.length)).toBeGreaterThan(0);

  await page.clock.fastForward(22_000);
  await expect
    .poll(async () => {
      await page.clock.runFor(100);
      return status(page).textContent();
    })
    .toBe("后端启动失败");
  expect(await splashDone(page)).toEqual([]);
});

test("a probe that hangs is aborted at 600 ms and the next one follows 300 ms later", async ({ page, standin }) => {
  await standin.script({ route: "/api/health", delayMs: 5000, times: 1 });
  const probes: number[] = [];
  page.on("request", (request) => request.url().includes("/api/health") && probes.push(probes.length));
  await openSplash(page, standin.port);

  await page.clock.runFor(100);
  await expect.poll(() => probes.length).toBe(1);
  await page.clock.runFor(599);
  expect(probes.length).toBe(1);
  await page.clock.runFor(1);
  await expect.poll(() => settledFetches(page, "/api/health")).toBe(1);
  await page.clock.runFor(299);
  expect(probes.length).toBe(1);
  await page.clock.runFor(1);
  await expect.poll(() => probes.length).toBe(2);
  await expect.poll(async () => {
    await page.clock.runFor(50);
    return (await splashDone(page)).length;
  }).toBe(1);
});

test("a refused get_api_port shows 无法获取端口 and probes nothing", async ({ page, standin }) => {
  await installFakeShell(page, { port: standin.port, refuse: ["get_api_port"] });
  await page.goto("/splash.html");
  await expect(status(page)).toHaveText("无法获取端口");
  expect(await standin.log()).toEqual([]);
});

test("in a plain browser the page keeps its first text and makes no request to the server", async ({ page, standin }) => {
  await page.clock.install();
  await page.goto("/splash.html");
  await page.clock.runFor(10_000);
  await expect(status(page)).toHaveText("正在启动服务···");
  await expect(page.locator(".wordmark")).toBeVisible();
  expect(await standin.log()).toEqual([]);
});
