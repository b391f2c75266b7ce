// Shared steps of the chat browser tests.
import type { Locator, Page } from "@playwright/test";
import { expect } from "./fixtures";
import type { Standin } from "./standin";

export const composer = (page: Page): Locator => page.getByLabel("消息输入框");
export const userBubbles = (page: Page): Locator => page.locator('[data-message-role="user"]');
export const answers = (page: Page): Locator => page.locator('[data-message-role="assistant"]');
export const finishedAnswers = (page: Page): Locator => page.locator('[data-message-role="assistant"][data-streaming="false"]');

/** Opens the page at the address and waits for the chat view. */
export async function openChat(page: Page, path = "/"): Promise<void> {
  await page.goto(path);
  await expect(page.locator("[data-chat-area]")).toBeVisible();
}

/** Opens the page on an empty new conversation. */
export async function openNewConversation(page: Page): Promise<void> {
  await openChat(page);
  await page.getByRole("button", { name: "新建对话" }).click();
  await expect(page.getByRole("heading", { name: "今天想推进什么？" })).toBeVisible();
}

export async function send(page: Page, text: string): Promise<void> {
  await composer(page).fill(text);
  await composer(page).press("Enter");
}

/** A request to the stand-in, outside the page. */
export async function api(standin: Standin, method: string, path: string, body?: unknown): Promise<Response> {
  return fetch(standin.url + path, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
}

/** The conversation the page shows, from its address. */
export const threadOf = (page: Page): string => new URL(page.url()).pathname.split("/").pop()!;

/** Ends the conversation's "#hold" answer, which waits for a reply until then. */
export async function endHeldAnswer(standin: Standin, thread: string): Promise<void> {
  const answer = await api(standin, "POST", "/api/reply", { thread_id: thread, answer: "继续" });
  if (!answer.ok) throw new Error(`POST /api/reply: ${answer.status}`);
}

/** Sends a message to a conversation on the server and reads the whole answer. */
export async function sendOnServer(standin: Standin, thread: string, message: string): Promise<void> {
  await (await api(standin, "POST", "/api/chat", { thread_id: thread, message })).text();
}

/** A conversation made on the server, with `exchanges` quick question-and-answer pairs. */
export async function seedConversation(standin: Standin, title: string, exchanges: number): Promise<string> {
  const thread = (await (await api(standin, "POST", "/api/threads", { title, bound_skill: "", work_dir: "", parent_id: null })).json()) as { id: string };
  for (let i = 1; i <= exchanges; i++) await sendOnServer(standin, thread.id, `#quick 第 ${i} 问`);
  return thread.id;
}
