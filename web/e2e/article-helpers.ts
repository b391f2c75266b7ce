// Shared steps of the article-writing browser tests.
import type { Locator, Page } from "@playwright/test";
import { composer, finishedAnswers } from "./chat-helpers";
import { expect } from "./fixtures";
import type { Standin } from "./standin";

export const ARTICLE_THREAD = "t-article";
export const ARTICLE_HEADING = "远程办公的三个好习惯";

export const viewer = (page: Page): Locator => page.locator("[data-wechat-viewer]");
export const articleBody = (page: Page): Locator => page.locator("[data-article-body]");
export const imageCards = (page: Page): Locator => page.locator("[data-image-card]");

/** Opens the seeded article-writing conversation and waits for its viewer. */
export async function openArticle(page: Page): Promise<void> {
  await page.goto(`/wechat/${ARTICLE_THREAD}`);
  await expect(viewer(page)).toBeVisible();
}

/** Asks the writing assistant for the article a tag names and waits until it is shown in full. */
export async function writeArticle(page: Page, tag = "#article"): Promise<void> {
  const before = await finishedAnswers(page).count();
  await composer(page).fill(`${tag} 写一篇推文`);
  await composer(page).press("Enter");
  await expect(finishedAnswers(page)).toHaveCount(before + 1);
}

export interface SavedCard {
  editedPrompt?: string;
  url?: string;
  path?: string;
  deleted?: boolean;
}

/** The cards the server holds for the conversation. */
export async function savedCards(standin: Standin): Promise<SavedCard[]> {
  const state = (await (await fetch(`${standin.url}/api/wechat/${ARTICLE_THREAD}/state`)).json()) as { cards?: Record<string, SavedCard> };
  return Object.values(state.cards ?? {});
}

export async function deletesSent(standin: Standin): Promise<number> {
  return (await standin.log()).filter((entry) => entry.method === "POST" && entry.path === "/api/wechat/delete-image").length;
}

/** Whether the stand-in still serves the picture at this address. */
export async function imageServed(standin: Standin, url: string): Promise<boolean> {
  return (await fetch(standin.url + url)).ok;
}
