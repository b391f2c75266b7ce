// The model picker: search, the free tag, and a switch the server refuses.
import { mountComposer } from "./composer-page";
import { expect, test } from "./composer-fixtures";
import { holdRoute } from "./held-routes";

test("a failed switch shows the confirmed model again", async ({ page, composerUrl, standin }) => {
  await standin.script({ route: "/api/model", method: "POST", status: 500 });
  const switching = await holdRoute(page, "/api/model", "POST");
  await mountComposer(page, composerUrl);
  const button = page.getByRole("button", { name: "选择模型，当前为 deepseek-chat" });
  await button.click();
  await page.getByRole("listbox", { name: "模型" }).getByRole("option", { name: "qwen-max" }).click();
  await expect(page.getByRole("button", { name: "选择模型，当前为 qwen-max" })).toBeVisible();
  switching.release();
  await expect(page.getByRole("button", { name: "选择模型，当前为 deepseek-chat" })).toBeVisible();
  expect(await page.evaluate(() => window.composerHarness.appState().currentModel)).toBe("deepseek-chat");
});

test("the list filters on model and provider names and tags free models", async ({ page, composerUrl }) => {
  await mountComposer(page, composerUrl);
  await page.getByRole("button", { name: /^选择模型/ }).click();
  const list = page.getByRole("listbox", { name: "模型" });
  await expect(list.getByRole("option", { name: /llama-3\.1-8b-instruct:free/ })).toContainText("free");
  await page.getByRole("textbox", { name: "搜索模型…" }).fill("通义");
  await expect(list.getByRole("option")).toHaveText(["qwen-max", "qwen-vl-plus"]);
  await page.getByRole("textbox", { name: "搜索模型…" }).fill("nothing-like-this");
  await expect(list).toContainText("无匹配模型");
});
