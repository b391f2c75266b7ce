// The article-writing view: the article from the chat laid out, the preview frames,
// the header at narrow widths, copying and pruning.
import { ARTICLE_HEADING, articleBody, imageCards, openArticle, savedCards, viewer, writeArticle, deletesSent } from "./article-helpers";
import type { Locator } from "@playwright/test";
import { expect, test } from "./fixtures";

test("an article written through the chat appears while it streams", async ({ page }) => {
  await openArticle(page);
  await expect(viewer(page).getByRole("heading", { name: "暂无公众号文章内容" })).toBeVisible();
  await expect(viewer(page).getByRole("button", { name: "复制公众号排版" })).toBeDisabled();
  await expect(viewer(page).getByRole("button", { name: "源码" })).toBeDisabled();

  const texts: string[] = [];
  await page.exposeFunction("__noteArticle", (text: string) => texts.push(text));
  await page.evaluate(() => {
    const note = (window as unknown as { __noteArticle: (text: string) => void }).__noteArticle;
    new MutationObserver(() => note(document.querySelector("[data-article-body]")?.textContent ?? "")).observe(document.body, {
      subtree: true,
      childList: true,
      characterData: true,
    });
  });
  await writeArticle(page);
  await expect(articleBody(page).getByRole("heading", { level: 1 })).toHaveText(ARTICLE_HEADING);
  await expect(articleBody(page)).toContainText("明天见");
  // The text arrived in pieces: some were shown before the article was complete.
  expect(texts.some((text) => text.includes("远程办公") && !text.includes("明天见"))).toBe(true);

  await expect(articleBody(page).getByRole("link", { name: "团队手册" })).toHaveAttribute("target", "_blank");
  await expect(articleBody(page).locator("pre code")).toHaveText(/echo 今日计划/);
  await expect(imageCards(page)).toHaveCount(2);
  await expect(imageCards(page).first()).toContainText("配图");
});

test("the preview frames: PC by default, iPhone with the article's title in its bar", async ({ page }) => {
  await page.setViewportSize({ width: 1600, height: 1000 });
  await openArticle(page);
  await writeArticle(page);
  const frame = page.locator("[data-preview-frame]");
  await expect(frame).toHaveAttribute("data-preview-frame", "pc");
  await expect(frame).toHaveCSS("border-top-left-radius", "7px");
  await expect.poll(async () => (await frame.boundingBox())?.width).toBe(720);

  await viewer(page).getByRole("button", { name: "iPhone" }).click();
  await expect(frame).toHaveAttribute("data-preview-frame", "iphone");
  await expect(frame.locator("[data-article-title]")).toHaveText(ARTICLE_HEADING);
  await expect(frame).toHaveCSS("border-top-width", "12px");
  await expect(frame).toHaveCSS("border-top-left-radius", "54px");
  await expect.poll(async () => (await frame.boundingBox())?.width).toBe(372);
});

test("the header drops its title under 510 px of usable width and its button labels under 450 px, on one row", async ({ page }) => {
  await page.setViewportSize({ width: 1400, height: 800 });
  await openArticle(page);
  // With a picture the header holds all three buttons.
  await writeArticle(page);
  await imageCards(page).first().getByRole("button", { name: "生成图片" }).click();
  await expect(page.getByRole("button", { name: "配图", exact: true })).toBeVisible();
  const header = page.locator("[data-article-header]");
  const headerWidth = async () => (await header.boundingBox())?.width ?? 0;
  const startWidth = await headerWidth();
  const title = header.getByRole("heading", { name: "公众号排版" });
  const copyLabel = header.getByText("复制公众号排版");
  for (const [usable, titleShown, labelsShown] of [
    [510, true, true],
    [509, false, true],
    [449, false, false],
  ] as const) {
    await page.setViewportSize({ width: Math.round(1400 + usable + 32 - startWidth), height: 800 });
    await expect.poll(headerWidth).toBe(usable + 32);
    await expect(title).toHaveCount(titleShown ? 1 : 0);
    await expect(copyLabel).toHaveCount(labelsShown ? 1 : 0);
    await expect(header.getByRole("button", { name: "复制公众号排版" })).toBeVisible();
    await expectOneRowAndAllInSight(header);
  }
});

/** The header is one 44 px row, and all its controls are in sight without scrolling. */
async function expectOneRowAndAllInSight(header: Locator): Promise<void> {
  await expect(header).toHaveCSS("height", "44px");
  const controls = header.locator("[data-header-controls]");
  expect(await controls.evaluate((row) => row.scrollWidth <= row.clientWidth), "the controls fit without scrolling").toBe(true);
}

test("copying writes the layout as HTML and as plain text, without the card controls", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openArticle(page);
  await writeArticle(page);
  await viewer(page).getByRole("button", { name: "排版主题" }).click();
  await page.getByRole("menuitem", { name: "衬线文艺" }).click();

  await viewer(page).getByRole("button", { name: "复制公众号排版" }).click();
  await expect(viewer(page).getByRole("button", { name: "已复制排版" })).toBeVisible();
  const copied = await page.evaluate(async () => {
    const [item] = await navigator.clipboard.read();
    return {
      types: item ? [...item.types].sort() : [],
      html: item ? await (await item.getType("text/html")).text() : "",
      text: item ? await (await item.getType("text/plain")).text() : "",
    };
  });
  expect(copied.types).toEqual(["text/html", "text/plain"]);
  expect(copied.html).toContain('<section style="max-width: 100%;');
  expect(copied.html).toContain("background-color: #fdfcf9;");
  expect(copied.html).not.toMatch(/data-no-copy|删除配图|生成图片/);
  expect(copied.text).toContain(ARTICLE_HEADING);
  expect(copied.text).not.toContain("删除配图");

  await viewer(page).getByRole("button", { name: "源码" }).click();
  await expect(viewer(page).getByRole("button", { name: "已复制", exact: true })).toBeVisible();
  expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(/^<section style="[^"]+"><h1 /);
});

test("raw HTML in an article is shown as text and never runs, in the page or in the copy", async ({ page, context }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await openArticle(page);
  await writeArticle(page, "#article-unsafe");
  await expect(articleBody(page)).toContainText("<script>window.__articleScriptRan = true</script>");
  await expect(articleBody(page)).toContainText("<b>原样显示</b>");
  await expect(articleBody(page).locator("script, img, b")).toHaveCount(0);
  await viewer(page).getByRole("button", { name: "源码" }).click();
  const source = await page.evaluate(() => navigator.clipboard.readText());
  expect(source).not.toMatch(/<script|<img|<b>|javascript:/);
  expect(await page.evaluate(() => (window as unknown as { __articleScriptRan?: boolean }).__articleScriptRan)).toBeUndefined();
});

test("a card whose marker leaves the article is dropped and its picture deleted", async ({ page, standin }) => {
  await openArticle(page);
  await writeArticle(page);
  const desk = imageCards(page).nth(1);
  await desk.getByRole("button", { name: "生成图片" }).click();
  await expect(desk.locator("img")).toBeVisible();
  await expect.poll(async () => (await savedCards(standin)).filter((card) => card.path).length).toBe(1);

  await writeArticle(page, "#article-revised");
  await expect(imageCards(page)).toHaveCount(1);
  await expect.poll(() => deletesSent(standin)).toBe(1);
  await expect.poll(async () => (await savedCards(standin)).filter((card) => card.path).length).toBe(0);
});

test("the composer's tool row fits the article column: the folder button stays clear of the wand and send buttons", async ({ page }) => {
  await openArticle(page);
  const folder = page.getByRole("button", { name: "选择工作目录" });
  await expect(folder).toHaveAttribute("title", /^选择工作目录/);
  const box = async (name: string | RegExp) => {
    const found = await page.getByRole("button", { name }).boundingBox();
    if (!found) throw new Error(`no box for ${String(name)}`);
    return found;
  };
  const folderBox = await box("选择工作目录");
  for (const name of [/^润色/, "发送消息"]) {
    const other = await box(name);
    const apart = folderBox.x + folderBox.width <= other.x || other.x + other.width <= folderBox.x;
    expect(apart, `the folder button and ${String(name)} overlap`).toBe(true);
  }
});

test("at the smallest window the header stays one row; its controls stay whole and each comes inside it", async ({ page }) => {
  await page.setViewportSize({ width: 900, height: 600 });
  await openArticle(page);
  const header = page.locator("[data-article-header]");
  const chooser = header.getByRole("button", { name: "排版主题" });
  await expect(chooser).toBeVisible();
  // The chooser keeps its own width, so the chosen theme's name is drawn whole rather than cut to an ellipsis.
  const cut = await chooser.locator("span.truncate").evaluate((span) => span.scrollWidth > span.clientWidth);
  expect(cut, "the chosen theme's name is cut").toBe(false);
  const headerBox = await header.boundingBox();
  expect(headerBox).not.toBeNull();
  await expect(header).toHaveCSS("height", "44px");
  for (const name of ["排版主题", "PC", "iPhone", "源码", "复制公众号排版"]) {
    const control = header.getByRole("button", { name, exact: true });
    // Too narrow for all at once: the row scrolls sideways, as it does when Tab reaches a control.
    await control.evaluate((element) => element.scrollIntoView({ block: "nearest", inline: "nearest" }));
    const box = await control.boundingBox();
    const inside =
      box !== null &&
      headerBox !== null &&
      box.x >= headerBox.x &&
      box.y >= headerBox.y &&
      box.x + box.width <= headerBox.x + headerBox.width &&
      box.y + box.height <= headerBox.y + headerBox.height;
    expect(inside, `${name} lies inside the header`).toBe(true);
  }
});
