// The pictures of an article: generating, regenerating, editing, failing, the
// missing image model and the zip download.
import { readFile } from "node:fs/promises";
import { ARTICLE_THREAD, deletesSent, imageCards, imageServed, openArticle, savedCards, writeArticle } from "./article-helpers";
import { expect, test } from "./fixtures";

const pictureShown = (card: import("@playwright/test").Locator) =>
  expect.poll(() => card.locator("img").evaluate((image: HTMLImageElement) => image.complete && image.naturalWidth > 0)).toBe(true);

test("generating a picture shows it with the card's prompt, and regenerating deletes only an old picture", async ({ page, standin }) => {
  await openArticle(page);
  await writeArticle(page);
  const cover = imageCards(page).first();
  await expect(cover.getByRole("button", { name: "生图模型" })).toHaveText("flux-schnell");
  await expect(cover.getByRole("button", { name: "图片尺寸" })).toHaveText("方图 1:1");
  await cover.getByRole("button", { name: "生成图片" }).click();
  await pictureShown(cover);
  await expect(cover.locator("img")).toHaveAttribute("alt", "清晨的城市天际线，柔和的金色阳光，扁平插画风格");
  await expect.poll(async () => (await savedCards(standin)).length).toBe(1);
  const [first] = await savedCards(standin);

  // The server answers with the same file: nothing is deleted.
  await standin.script({ route: "/api/wechat/generate-image", method: "POST", status: 200, body: { url: first!.url, path: first!.path }, times: 1 });
  await cover.getByRole("button", { name: "按当前提示词重新生成" }).click();
  await expect(cover.getByRole("status")).toHaveCount(0);

  // A new file: the old one is deleted, the new one stays.
  await cover.getByRole("button", { name: "按当前提示词重新生成" }).click();
  await expect.poll(async () => (await savedCards(standin))[0]?.path).not.toBe(first!.path);
  await expect.poll(() => deletesSent(standin)).toBe(1);
  expect(await imageServed(standin, first!.url!)).toBe(false);
  expect(await imageServed(standin, (await savedCards(standin))[0]!.url!)).toBe(true);
  await pictureShown(cover);
});

test("an edited prompt is kept across a reload, and a successful generation from the editor closes it", async ({ page, standin }) => {
  await openArticle(page);
  await writeArticle(page);
  const desk = imageCards(page).nth(1);
  await desk.getByRole("textbox", { name: "配图提示词" }).fill("一张洒满阳光的书桌，油画风格");
  await expect.poll(async () => (await savedCards(standin))[0]?.editedPrompt).toBe("一张洒满阳光的书桌，油画风格");

  await page.reload();
  await expect(imageCards(page).nth(1).getByRole("textbox", { name: "配图提示词" })).toHaveValue("一张洒满阳光的书桌，油画风格");
  await imageCards(page).nth(1).getByRole("button", { name: "生成图片" }).click();
  await pictureShown(imageCards(page).nth(1));
  await expect(imageCards(page).nth(1).locator("img")).toHaveAttribute("alt", "一张洒满阳光的书桌，油画风格");

  await imageCards(page).nth(1).getByRole("button", { name: "编辑提示词" }).click();
  const editor = imageCards(page).nth(1).locator("[data-image-editor]");
  await expect(editor.getByRole("textbox", { name: "配图提示词" })).toBeFocused();
  await editor.getByRole("button", { name: "重新生成" }).click();
  await expect(editor).toHaveCount(0);
});

test("a failed generation shows the server's detail and keeps the prompt", async ({ page, standin }) => {
  await standin.script({ route: "/api/wechat/generate-image", method: "POST", status: 400, body: { detail: "配额不足" }, times: 1 });
  await standin.script({ route: "/api/wechat/generate-image", method: "POST", status: 500, body: "oops", times: 1 });
  await openArticle(page);
  await writeArticle(page);
  const cover = imageCards(page).first();
  await cover.getByRole("button", { name: "生成图片" }).click();
  await expect(cover.getByRole("alert")).toHaveText("配额不足");
  await cover.getByRole("button", { name: "生成图片" }).click();
  await expect(cover.getByRole("alert")).toHaveText("生图失败 (500)");
  await expect(cover.getByRole("textbox", { name: "配图提示词" })).toHaveValue("清晨的城市天际线，柔和的金色阳光，扁平插画风格");
  await expect(cover.locator("img")).toHaveCount(0);
});

test("without an image model every card asks for one and nothing can be generated", async ({ page, standin }) => {
  await standin.script({ route: "/api/wechat/image-models", method: "GET", status: 200, body: { models: [] } });
  await openArticle(page);
  await writeArticle(page);
  for (const card of await imageCards(page).all()) {
    await expect(card).toContainText("请先在「设置 → 生图服务」中配置生图模型");
    await expect(card.getByRole("button", { name: "生成图片" })).toHaveCount(0);
  }
});

test("the images download is offered once a picture exists and fetches the conversation's zip", async ({ page }) => {
  await openArticle(page);
  await writeArticle(page);
  const download = page.getByRole("button", { name: "配图", exact: true });
  await expect(download).toHaveCount(0);
  await imageCards(page).first().getByRole("button", { name: "生成图片" }).click();
  await pictureShown(imageCards(page).first());
  await expect(page.getByRole("button", { name: "复制公众号排版" })).toHaveAttribute("title", /本地图无法外链/);

  const [file] = await Promise.all([page.waitForEvent("download"), download.click()]);
  expect(file.suggestedFilename()).toBe("wechat-images.zip");
  expect(file.url()).toMatch(new RegExp(`/api/wechat/${ARTICLE_THREAD}/images-zip$`));
  const bytes = await readFile((await file.path())!);
  expect(bytes.subarray(0, 2).toString("latin1")).toBe("PK");
  expect(bytes.toString("latin1")).toMatch(/img-\d{4}\.png/);

  await imageCards(page).first().getByRole("button", { name: "删除配图" }).click();
  await expect(download).toHaveCount(0);
});
