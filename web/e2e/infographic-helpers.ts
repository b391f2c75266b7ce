// Infographic files in the stand-in and the renderer frame of the harness page.
import type { APIRequestContext, Frame, Page } from "@playwright/test";
import { expect } from "@playwright/test";
import type { InfographicMount } from "./infographic-harness-api";

export const PLAN = "/workspace/demo/plan.infographic";

export const planSource = (...items: string[]) =>
  ["infographic list-row-simple", "data", "  title 发布计划", "  # 两个阶段", "  items", ...items.flatMap((item) => [`    - label ${item}`, `      desc ${item}的说明`])].join("\n") + "\n";

export async function writeFile(request: APIRequestContext, standinUrl: string, path: string, content: string): Promise<void> {
  const answer = await request.put(`${standinUrl}/api/fs/write`, { data: { path, content } });
  expect(answer.ok()).toBe(true);
}

export async function readFile(request: APIRequestContext, standinUrl: string, path: string): Promise<string> {
  return (await request.get(`${standinUrl}/api/files?path=${encodeURIComponent(path)}`)).text();
}

export async function mountInfographic(page: Page, url: string, props: InfographicMount): Promise<void> {
  if (page.url() !== url) await page.goto(url);
  await page.evaluate((p) => window.infographicHarness.mount(p), props);
}

const liveRenderers = (page: Page) =>
  page.frames().filter((frame) => !frame.isDetached() && frame.url().includes("/api/infographic/renderer"));

/** The newest renderer frame, once its page has loaded (a remounted view may still be dropping its old one). */
export async function rendererFrame(page: Page): Promise<Frame> {
  await expect.poll(() => liveRenderers(page).length).toBeGreaterThan(0);
  return liveRenderers(page).at(-1) as Frame;
}

/** The label texts the renderer drew. */
export async function drawnTexts(frame: Frame): Promise<string[]> {
  return frame.locator("svg text").allTextContents();
}

/** The harness page with the plan drawn and the pointer over it: its tool bar. */
export async function showToolbar(page: Page, url: string) {
  await mountInfographic(page, url, { path: PLAN });
  const frame = await rendererFrame(page);
  await expect.poll(() => drawnTexts(frame)).toContain("设计");
  await page.locator("iframe[title='plan.infographic']").hover();
  return page.getByRole("toolbar", { name: "信息图工具" });
}
