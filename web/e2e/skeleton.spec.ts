import { expect, test } from "./fixtures";

test("index.html is the bare page skeleton and mounts the entry", async ({ page, request }) => {
  const raw = await (await request.get("/index.html")).text();
  expect(raw).toContain('<meta charset="UTF-8"');

  // The served file itself, read apart from the live page, where lazily loaded views add their own style sheets.
  await page.goto("/");
  const skeleton = await page.evaluate((html) => {
    const file = new DOMParser().parseFromString(html, "text/html");
    return {
      lang: file.documentElement.lang,
      charset: document.characterSet,
      title: file.title,
      viewport: file.querySelector('meta[name="viewport"]')?.getAttribute("content"),
      scripts: [...file.querySelectorAll("script")].map((s) => ({
        type: s.getAttribute("type"),
        src: s.getAttribute("src"),
        crossorigin: s.hasAttribute("crossorigin"),
      })),
      sheets: [...file.querySelectorAll('link[rel="stylesheet"]')].map((l) => ({
        href: l.getAttribute("href"),
        crossorigin: l.hasAttribute("crossorigin"),
      })),
      bodyChildren: [...file.body.children].map((e) => `${e.tagName.toLowerCase()}#${e.id}`),
    };
  }, raw);

  expect(skeleton).toMatchObject({
    lang: "zh-CN",
    charset: "UTF-8",
    title: "Korvel",
    viewport: "width=device-width, initial-scale=1.0",
    bodyChildren: ["div#root"],
  });
  expect(skeleton.scripts).toEqual([
    { type: "module", src: expect.stringMatching(/^\/assets\/[^/]+\.js$/), crossorigin: true },
  ]);
  expect(skeleton.sheets).toEqual([
    { href: expect.stringMatching(/^\/assets\/[^/]+\.css$/), crossorigin: true },
  ]);
  await expect(page.locator("#root")).not.toBeEmpty();
});

test("the style sheet ships the three font families as sliced WOFF2 + WOFF under /assets/", async ({ page }) => {
  await page.goto("/");
  const faces = await page.evaluate(() =>
    [...document.styleSheets]
      .flatMap((sheet) => [...sheet.cssRules])
      .filter((rule): rule is CSSFontFaceRule => rule instanceof CSSFontFaceRule)
      .map((rule) => ({
        family: rule.style.getPropertyValue("font-family").replace(/["']/g, ""),
        weight: rule.style.getPropertyValue("font-weight"),
        display: rule.style.getPropertyValue("font-display"),
        range: rule.style.getPropertyValue("unicode-range"),
        src: rule.style.getPropertyValue("src"),
      })),
  );

  for (const family of ["Inter", "Noto Sans SC", "JetBrains Mono"]) {
    const weights = new Set(faces.filter((f) => f.family === family).map((f) => f.weight));
    expect(weights, family).toEqual(new Set(["400", "500", "600", "700"]));
  }
  for (const face of faces) {
    expect(face.display).toBe("swap");
    expect(face.range).not.toBe("");
    expect(face.src).toMatch(/url\("?\/assets\/[^)]+\.woff2"?\) format\("woff2"\), url\("?\/assets\/[^)]+\.woff"?\) format\("woff"\)/);
  }

  const loaded = await page.evaluate(async () => (await document.fonts.load('700 16px "Noto Sans SC"', "中文")).length);
  expect(loaded).toBeGreaterThan(0);
});

test("splash.html is a self-contained UTF-8 page whose Chinese status text renders", async ({ page }) => {
  const requested: string[] = [];
  page.on("request", (r) => requested.push(new URL(r.url()).pathname));

  await page.goto("/splash.html");
  const splash = await page.evaluate(() => ({
    lang: document.documentElement.lang,
    charset: document.characterSet,
    title: document.title,
    background: getComputedStyle(document.body).backgroundColor,
    externalFiles: document.querySelectorAll("script[src], link[rel='stylesheet']").length,
  }));

  expect(splash).toEqual({
    lang: "zh-CN",
    charset: "UTF-8",
    title: "Korvel",
    background: "rgba(0, 0, 0, 0)",
    externalFiles: 0,
  });
  await expect(page.locator("body")).toContainText("Korvel");
  await expect(page.locator("#msg")).toHaveText("正在启动服务···");
  // Only its own files: the page and the sticker module among the embedded assets.
  expect(requested.filter((p) => p !== "/splash.html").every((p) => p.startsWith("/vendor/"))).toBe(true);
});
