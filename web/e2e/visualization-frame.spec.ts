import type { Locator, Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { answers, api, finishedAnswers, openNewConversation, send } from "./chat-helpers";
import type { Standin } from "./standin";

const CHART = "/workspace/demo/charts/sales.html";

// Tries everything a document must not reach from its frame and reports what it got.
const PROBE = `<!doctype html><html><head><title>probe</title><script>
const results = {};
const attempt = (name, action) => { try { results[name] = String(action()); } catch (error) { results[name] = "blocked"; } };
attempt("pageTitle", () => parent.document.title);
attempt("pageTrap", () => parent.__trap("frame"));
attempt("topLocation", () => top.location.href);
attempt("storage", () => localStorage.length);
attempt("cookie", () => document.cookie);
attempt("shell", () => typeof parent.__KORVEL__ === "undefined" ? "blocked" : "reached");
fetch("/api/threads").then((answer) => "status " + answer.status, () => "blocked").then((api) => {
  results.api = api;
  parent.postMessage({ type: "probe", results }, "*");
});
</script></head><body><div style="width: 1170px; height: 300px">探针</div></body></html>`;

const BLOCKED = { pageTitle: "blocked", pageTrap: "blocked", topLocation: "blocked", storage: "blocked", cookie: "blocked", shell: "blocked", api: "blocked" };

test.beforeEach(async ({ page }) => {
  await page.addInitScript(() => {
    const calls: string[] = [];
    const probes: unknown[] = [];
    Object.defineProperty(window, "__trapCalls", { value: calls });
    Object.defineProperty(window, "__trap", { value: (name: string) => calls.push(name) });
    Object.defineProperty(window, "__probes", { value: probes });
    window.addEventListener("message", (event) => {
      if ((event.data as { type?: string } | null)?.type === "probe") probes.push((event.data as { results: unknown }).results);
    });
  });
});

const frameOf = (scope: Page | Locator) => scope.locator("iframe[data-visualization-frame]");
const probes = (page: Page) => page.evaluate(() => (window as unknown as { __probes: unknown[] }).__probes);
const trapCalls = (page: Page) => page.evaluate(() => (window as unknown as { __trapCalls: string[] }).__trapCalls);

async function reply(standin: Standin, page: Page): Promise<void> {
  const thread = new URL(page.url()).pathname.split("/").pop() ?? "";
  expect((await api(standin, "POST", "/api/reply", { thread_id: thread, answer: "继续" })).status).toBe(200);
}

/** The scale the frame is drawn at, read from its transform. */
async function frameScale(frame: Locator): Promise<number> {
  return frame.evaluate((element) => new DOMMatrixReadOnly(getComputedStyle(element).transform).a);
}

/** The frame is scaled to fit its container: min(1, width ÷ frame width, 610 ÷ frame height). */
async function expectFitted(frame: Locator, width: number, height: number): Promise<void> {
  await expect(frame).toHaveCSS("height", `${height}px`);
  await expect(frame).toHaveCSS("width", `${width}px`);
  const containerWidth = await frame.evaluate((element) => element.closest("[data-inline-visualization]")!.clientWidth);
  const expected = Math.min(1, containerWidth / width, 610 / height);
  expect(await frameScale(frame)).toBeCloseTo(expected, 3);
  const box = await frame.evaluate((element) => element.parentElement!.getBoundingClientRect().height);
  expect(box).toBeCloseTo(Math.round(height * expected), 0);
}

test("a visualization streams live, reports its size, is scaled into the answer and answers a snapshot request", async ({ page, standin }) => {
  await openNewConversation(page);
  await send(page, "#vis-hold");
  const live = answers(page).first();
  const frame = frameOf(live);
  await expect(live.getByText("实时生成")).toBeVisible();
  await expect(frame).toHaveAttribute("sandbox", "allow-scripts");
  await expect(frame).toHaveAttribute("srcdoc", /korvel-inline-visualization-bridge/);
  await expectFitted(frame, 1170, 900);

  const snapshot = await frame.evaluate(
    (element: HTMLIFrameElement) =>
      new Promise<string>((resolve) => {
        window.addEventListener("message", (event) => {
          const data = event.data as { type?: string; requestId?: string; dataUrl?: string; message?: string };
          if (data?.requestId !== "shot-1") return;
          resolve(data.type === "korvel:visualization-capture-result" ? (data.dataUrl ?? "").slice(0, 22) : `error: ${data.message}`);
        });
        element.contentWindow!.postMessage({ type: "korvel:visualization-capture", requestId: "shot-1" }, "*");
      }),
  );
  expect(snapshot).toBe("data:image/png;base64,");

  await reply(standin, page);
  const done = finishedAnswers(page).first();
  await expect(done).toBeVisible();
  const inline = frameOf(done);
  await expect(inline).toHaveAttribute("src", /\/api\/raw\/workspace\/demo\/charts\/sales\.html\?visualization=1&theme=light$/);
  await expect(inline).toHaveAttribute("title", "sales.html");
  await expectFitted(inline, 1170, 900);
  await expect(done.getByText("实时生成")).toHaveCount(0);
});

test("size messages from any other window are ignored", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#vis");
  const frame = frameOf(finishedAnswers(page));
  await expect(frame).toHaveCSS("height", "900px");
  await page.evaluate(() => {
    const foreign = document.createElement("iframe");
    foreign.srcdoc = `<script>parent.postMessage({ type: "korvel:inline-visualization-size", width: 1170, height: 200 }, "*")</script>`;
    document.body.append(foreign);
    window.postMessage({ type: "korvel:inline-visualization-size", width: 1170, height: 250 }, "*");
    return new Promise((resolve) => foreign.addEventListener("load", resolve));
  });
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => requestAnimationFrame(resolve))));
  await expect(frame).toHaveCSS("height", "900px");
});

test("a streamed document cannot reach the page, its storage, the shell or the server", async ({ page, standin }) => {
  await openNewConversation(page);
  await send(page, `#vis-hold ${PROBE}`);
  await expect(answers(page).getByText("实时生成")).toBeVisible();
  await expect.poll(() => probes(page)).not.toEqual([]);
  for (const result of await probes(page)) expect(result).toEqual(BLOCKED);
  await reply(standin, page);
  await expect(finishedAnswers(page)).toHaveCount(1);
  expect(await trapCalls(page)).toEqual([]);
});

test("a served document cannot either; its toolbar opens it in the workbench and as source", async ({ page }) => {
  await openNewConversation(page);
  await send(page, `#vis ${PROBE}`);
  const done = finishedAnswers(page);
  await expect(frameOf(done)).toHaveAttribute("src", /visualization=1/);
  await expect.poll(async () => (await probes(page)).length).toBeGreaterThan(0);
  const served = (await probes(page)).at(-1);
  expect(served).toEqual(BLOCKED);
  expect(await trapCalls(page)).toEqual([]);

  await frameOf(done).hover();
  await done.getByRole("button", { name: "在工作台中打开" }).click();
  const tab = page.locator(`[data-workbench-tab="${CHART}"]`);
  await expect(tab.locator('[data-inline-visualization="workbench"] iframe')).toHaveAttribute("sandbox", "allow-scripts");
  await frameOf(done).hover();
  await done.getByRole("button", { name: "查看 HTML 源码" }).click();
  await expect(tab.locator("[data-code-viewer]")).toContainText("XML");
  await expect(tab.locator("[data-code-viewer] code")).toContainText("探针");
});

test("the toolbar is reached by Tab: it shows while one of its buttons has the focus and Enter works", async ({ page }) => {
  await openNewConversation(page);
  await send(page, `#vis <!doctype html><html><body><div style="width: 900px; height: 300px">图</div></body></html>`);
  const done = finishedAnswers(page);
  await expect(frameOf(done)).toHaveAttribute("src", /visualization=1/);
  const toolbar = done.locator("[data-visualization-toolbar]");
  const openButton = toolbar.getByRole("button", { name: "在工作台中打开" });
  const sourceButton = toolbar.getByRole("button", { name: "查看 HTML 源码" });
  await page.mouse.move(0, 0);
  await expect(toolbar).toHaveCSS("opacity", "0");

  // From the frame, the next stops of Tab are the toolbar's buttons.
  await frameOf(done).focus();
  const focused = (button: Locator) => button.evaluate((element) => element === document.activeElement);
  for (let presses = 0; presses < 5 && !(await focused(openButton)); presses++) await page.keyboard.press("Tab");
  expect(await focused(openButton)).toBe(true);
  await expect(toolbar).toHaveCSS("opacity", "1");
  await page.keyboard.press("Tab");
  expect(await focused(sourceButton)).toBe(true);
  await expect(toolbar).toHaveCSS("opacity", "1");
  await page.keyboard.press("Enter");
  await expect(page.locator(`[data-workbench-tab="${CHART}"] [data-code-viewer]`)).toBeVisible();
});
