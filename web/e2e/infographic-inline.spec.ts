import { expect, test } from "./infographic-fixtures";
import { drawnTexts, mountInfographic, PLAN, planSource, readFile, rendererFrame, showToolbar, writeFile } from "./infographic-helpers";

test.use({ viewport: { width: 1000, height: 500 } });

test("an inline infographic is drawn read-only on a transparent ground, no higher than 62 % of the window", async ({ page, request, standin, infographicUrl }) => {
  await writeFile(request, standin.url, PLAN, planSource("设计", "开发", "测试", "上线"));
  await mountInfographic(page, infographicUrl, { path: PLAN });
  await expect(page.getByText("正在加载信息图")).toBeVisible();
  const frame = await rendererFrame(page);
  await expect.poll(() => drawnTexts(frame)).toContain("上线");
  await expect(page.getByText("正在加载信息图")).toHaveCount(0);
  const drawn = await frame.evaluate(() => ({
    fill: document.body.classList.contains("fill"),
    editable: document.body.classList.contains("editable"),
    ground: document.body.style.background,
    maxHeight: (document.querySelector("svg") as SVGElement).style.maxHeight,
  }));
  // ⌊500 × 0.62⌋ = 310 px.
  expect(drawn).toEqual({ fill: false, editable: false, ground: "transparent", maxHeight: "310px" });
  const box = page.locator("iframe[title='plan.infographic']");
  await expect.poll(async () => (await box.boundingBox())?.height).toBe(310);

  // The hover toolbar: camera buttons are enabled once drawn; editing opens the Workbench without its tree.
  await box.hover();
  const toolbar = page.getByRole("toolbar", { name: "信息图工具" });
  await expect(toolbar).toHaveCSS("opacity", "1");
  await expect(toolbar.getByRole("button", { name: "放大（Ctrl/⌘ + 滚轮）" })).toBeEnabled();
  await toolbar.getByRole("button", { name: "放大（Ctrl/⌘ + 滚轮）" }).click();
  await expect.poll(() => frame.evaluate(() => (document.getElementById("canvas") as HTMLElement).style.transform)).toBe("scale(1.25)");
  await toolbar.getByRole("button", { name: "适应窗口" }).click();
  await expect.poll(() => frame.evaluate(() => (document.getElementById("canvas") as HTMLElement).style.transform)).toBe("scale(1)");
  await toolbar.getByRole("button", { name: "编辑" }).click();
  expect(await page.evaluate(() => window.infographicHarness.tabs())).toMatchObject({ activeTab: PLAN, showTree: false });
  expect(await readFile(request, standin.url, PLAN)).toBe(planSource("设计", "开发", "测试", "上线"));
});

test("the tool bar stays while the pointer is on it, and hides 140 ms after the pointer left canvas and tool bar", async ({ page, request, standin, infographicUrl }) => {
  const start = new Date("2026-03-21T10:00:00+08:00");
  await page.clock.install({ time: start });
  await page.clock.pauseAt(new Date(start.getTime() + 1_000));
  await writeFile(request, standin.url, PLAN, planSource("设计", "开发"));
  const toolbar = await showToolbar(page, infographicUrl);
  await expect(toolbar).toHaveCSS("opacity", "1");
  await toolbar.getByRole("button", { name: "适应窗口" }).hover();
  // The canvas reports the pointer leaving it for the tool bar, which lies over it. (Chromium sends
  // a sandboxed frame no leave events, so the test posts the renderer's report from inside it.)
  await page.evaluate(() => {
    const heard = window as unknown as { pointerLeft?: Promise<void> };
    heard.pointerLeft = new Promise((resolve) =>
      window.addEventListener("message", (event) => event.data?.type === "korvel:infographic-pointer" && event.data.inside === false && resolve()),
    );
  });
  await (await rendererFrame(page)).evaluate(() => parent.postMessage({ type: "korvel:infographic-pointer", inside: false }, "*"));
  await page.evaluate(() => (window as unknown as { pointerLeft?: Promise<void> }).pointerLeft);
  // Its opacity fades; whether it takes the pointer tells at once.
  await page.clock.runFor(1_000);
  await expect(toolbar).toHaveCSS("pointer-events", "auto");

  await page.mouse.move(2, 2);
  await page.clock.runFor(139);
  await expect(toolbar).toHaveCSS("pointer-events", "auto");
  await page.clock.runFor(1);
  await expect(toolbar).toHaveCSS("pointer-events", "none");
  await expect(toolbar).toHaveCSS("opacity", "0");
});

test("in the dark theme the inline picture lies on the page's own ground", async ({ page, request, standin, infographicUrl }) => {
  await page.emulateMedia({ colorScheme: "dark" });
  await writeFile(request, standin.url, PLAN, planSource("设计"));
  await mountInfographic(page, infographicUrl, { path: PLAN });
  await expect(page.locator("html")).toHaveAttribute("data-theme", "dark");
  await expect.poll(async () => drawnTexts(await rendererFrame(page))).toContain("设计");
  const box = page.locator("iframe[title='plan.infographic']");
  await expect(box).toHaveCSS("opacity", "1");
  const frame = (await box.boundingBox()) as { x: number; y: number; width: number; height: number };
  // The frame's bottom left corner, which the picture leaves empty, and the page beside the frame.
  const shot = (await page.screenshot()).toString("base64");
  const [inside, beside] = await page.evaluate(
    async ({ shot, points }) => {
      const image = new Image();
      image.src = `data:image/png;base64,${shot}`;
      await image.decode();
      const canvas = document.createElement("canvas");
      canvas.width = image.width;
      canvas.height = image.height;
      const context = canvas.getContext("2d") as CanvasRenderingContext2D;
      context.drawImage(image, 0, 0);
      return points.map(([x, y]) => Array.from(context.getImageData(Math.round(x), Math.round(y), 1, 1).data));
    },
    { shot, points: [[frame.x + 3, frame.y + frame.height - 3], [frame.x - 8, frame.y + frame.height - 3]] },
  );
  expect(inside).toEqual(beside);
});

test("while the message streams the growing text is drawn under the live badge, without warnings", async ({ page, infographicUrl }) => {
  await mountInfographic(page, infographicUrl, { path: PLAN, source: "infographic no-such-template\ndata\n  items\n    - label 草", streaming: true });
  await expect(page.getByText("实时生成")).toBeVisible();
  const frame = await rendererFrame(page);
  await expect.poll(() => drawnTexts(frame)).toContain("草");
  await expect(page.getByRole("status")).toHaveCount(0);
  await expect(page.getByRole("toolbar", { name: "信息图工具" })).toHaveCount(0);
});

test("bad sources show the renderer's warning or error, and script in labels stays text", async ({ page, request, standin, infographicUrl }) => {
  const cases: Array<[string, string, "status" | "alert", string]> = [
    ["unknown.infographic", "infographic no-such-template\ndata\n  items\n    - label A\n", "status", "未知模板 no-such-template"],
    ["broken.infographic", "infographic list-row-simple\n  items\n", "alert", "缺少 data 块"],
    ["empty.infographic", "  \n", "alert", "信息图源码为空"],
    ["missing.infographic", "", "alert", "读取失败（404）"],
  ];
  for (const [name, content, role, text] of cases) {
    if (content !== "") await writeFile(request, standin.url, `/workspace/demo/${name}`, content);
    await mountInfographic(page, infographicUrl, { path: `/workspace/demo/${name}` });
    await expect(page.getByRole(role)).toContainText(text);
  }

  const script = `<img src=x onerror="parent.postMessage({type:'korvel:infographic-error',message:'ran'},'*')"><script>parent.postMessage({type:'korvel:infographic-error',message:'ran'},'*')</script>`;
  await writeFile(request, standin.url, PLAN, planSource(script));
  await mountInfographic(page, infographicUrl, { path: PLAN });
  // The earlier mounts' frames go away meanwhile: look for the drawing in the newest one each time.
  await expect.poll(async () => drawnTexts(await rendererFrame(page)).catch(() => [])).toContain(script.split(" ")[0] + " " + script.split(" ").slice(1).join(" "));
  const frame = await rendererFrame(page);
  expect(await frame.evaluate(() => ({ scripts: document.scripts.length, images: document.querySelectorAll("img").length }))).toEqual({ scripts: 1, images: 0 });
  await expect(page.getByRole("alert")).toHaveCount(0);
});

test("a renderer that never answers gives the installation text after 8 seconds", async ({ page, request, standin, infographicUrl }) => {
  const start = new Date("2026-03-21T10:00:00+08:00");
  await page.clock.install({ time: start });
  await page.clock.pauseAt(new Date(start.getTime() + 1_000));
  await page.route("**/api/infographic/renderer", (route) => route.fulfill({ contentType: "text/html", body: "<!doctype html><p>nothing</p>" }));
  await writeFile(request, standin.url, PLAN, planSource("设计"));
  await mountInfographic(page, infographicUrl, { path: PLAN });
  await rendererFrame(page);
  await page.clock.runFor(7_900);
  await expect(page.getByRole("alert")).toHaveCount(0);
  await page.clock.runFor(200);
  await expect(page.getByRole("alert")).toHaveText("信息图渲染器未能加载。安装包可能缺少渲染资源，请重新安装应用。");
});
