// Shared steps of the Work browser tests: calling the stand-in directly and opening a requirement.
import type { Page } from "@playwright/test";
import { expect } from "./fixtures";
import type { Standin } from "./standin";

export type Json = Record<string, any>;

export async function api(standin: Standin, method: string, path: string, body?: unknown): Promise<Json> {
  const answer = await fetch(standin.url + path, {
    method,
    headers: body === undefined ? {} : { "Content-Type": "application/json" },
    body: body === undefined ? undefined : JSON.stringify(body),
  });
  return (await answer.json()) as Json;
}

export const runsOf = async (standin: Standin, id: string) => (await api(standin, "GET", `/api/work/requirements/${id}/runs`)).items as Json[];

export async function openRequirement(page: Page, project: string, id: string) {
  await page.goto(`/work/${project}/${id}`);
  await expect(page.locator(`[data-requirement-page="${id}"]`)).toBeVisible();
}

export const followUp = (page: Page) => page.locator("[data-follow-up]");
