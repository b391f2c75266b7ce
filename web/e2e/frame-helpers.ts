// Shared steps of the frame, sidebar and store browser tests.
import type { Locator, Page } from "@playwright/test";
import { expect } from "./fixtures";
import { conversationRecord } from "../src/stores/conversationRecord.mjs";
import type { Standin } from "./standin";

export const threadRow = (page: Page, id: string): Locator =>
  page.locator(`[data-sidebar] [data-thread-id="${id}"]`);

export const currentRow = (page: Page): Locator => page.locator('[data-sidebar] [aria-current="true"][data-thread-id]');

/** Opens the page and waits until the sidebar shows the first page of conversations (a cold first load may be slow). */
export async function openFrame(page: Page, path = "/"): Promise<void> {
  await page.goto(path);
  await expect(page.locator("[data-sidebar] [data-thread-list], [data-sidebar] p").first()).toBeVisible();
}

/** The /api/ requests the stand-in saw with this method and path. */
export async function requestsTo(standin: Standin, method: string, path: string): Promise<number> {
  return (await standin.log()).filter((entry) => entry.method === method && entry.path === path).length;
}

export interface ListedThread {
  id: string;
  title?: string;
  updated_at: string;
  pinned?: boolean;
  parent_id?: string | null;
  bound_skill?: string;
  channel_id?: string | null;
}

/** Scripts the conversation list to answer exactly these records, until the next reset. */
export function scriptThreadList(standin: Standin, items: ListedThread[]): Promise<unknown> {
  const records = items.map((item) => conversationRecord(item));
  return standin.script({
    route: "/api/threads",
    method: "GET",
    status: 200,
    body: { items: records, has_more: false, next_cursor: null },
  });
}

/** The conversation list a test answers from the page: the cursors asked so far, and a way to add conversations. */
export interface RoutedThreads {
  cursors: string[];
  /** Puts `count` conversations "new-0" … before all others (newer than any), as other clients add them. */
  addNewer(count: number): void;
}

/**
 * Answers the conversation list from the page itself with `count` conversations "t-0" … (newest
 * first, a second apart, all of the last hours), `pageSize` a request (the asked limit when 0),
 * paged by position as the server pages, so a test can hold thousands without the stand-in.
 */
export async function routeThreadList(page: Page, count: number, pageSize = 0): Promise<RoutedThreads> {
  const cursors: string[] = [];
  const newest = Date.now();
  const record = (id: string, at: number, title: string) =>
    conversationRecord({ id, title, updated_at: new Date(at).toISOString() });
  const records = Array.from({ length: count }, (_, i) => record(`t-${i}`, newest - i * 1000, `对话 ${i}`));
  let added = 0;
  await page.route(
    (url) => url.pathname === "/api/threads",
    (route) => {
      if (route.request().method() !== "GET") return route.fallback();
      const url = new URL(route.request().url());
      const cursor = url.searchParams.get("cursor");
      if (cursor !== null) cursors.push(cursor);
      const from = Number(cursor ?? 0);
      const to = Math.min(records.length, from + (pageSize || Number(url.searchParams.get("limit") ?? 15)));
      const items = records.slice(from, to);
      return route.fulfill({ json: { items, has_more: to < records.length, next_cursor: to < records.length ? String(to) : null } });
    },
  );
  return {
    cursors,
    addNewer(more) {
      const fresh = Array.from({ length: more }, (_, i) => record(`new-${added + i}`, newest + (added + i + 1) * 1000, `新对话 ${added + i}`));
      records.unshift(...fresh.reverse());
      added += more;
    },
  };
}

/** `routeThreadList` for tests that only look at the cursors. */
export async function routeManyThreads(page: Page, count: number, pageSize = 0): Promise<string[]> {
  return (await routeThreadList(page, count, pageSize)).cursors;
}
