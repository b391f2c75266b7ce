// Steps of the goal browser tests.
import type { Locator, Page } from "@playwright/test";
import { api } from "./chat-helpers";
import type { Standin } from "./standin";

export const goalViewer = (page: Page): Locator => page.locator("[data-goal-viewer]");
export const goalBadge = (page: Page): Locator => goalViewer(page).locator("[data-goal-status]");
export const runClock = (page: Page): Locator => goalViewer(page).locator("[data-run-clock]");

export async function putGoal(standin: Standin, thread: string, fields: Record<string, unknown>): Promise<void> {
  const goal = { title: "目标", scope: "", constraints: "", stop_conditions: "", criteria: [], status: "intake", ...fields };
  const answer = await api(standin, "PUT", `/api/threads/${thread}/goal`, goal);
  if (!answer.ok) throw new Error(`PUT goal: ${answer.status}`);
}

export async function goalPuts(standin: Standin, thread: string): Promise<number[]> {
  return (await standin.log()).filter((e) => e.method === "PUT" && e.path === `/api/threads/${thread}/goal`).map((e) => e.status);
}
