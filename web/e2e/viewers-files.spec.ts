import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { pdf } from "./attachments-files";
import { api, finishedAnswers, openNewConversation, send } from "./chat-helpers";
import type { Standin } from "./standin";

const OUT = "/workspace/demo/out";
const workbench = (page: Page) => page.locator("[data-workbench-tab]");

/** A new conversation whose answer wrote the nine files under OUT. */
async function nineFiles(page: Page): Promise<void> {
  await openNewConversation(page);
  await send(page, "#files-9");
  await expect(finishedAnswers(page)).toHaveCount(1);
}

const write = async (standin: Standin, path: string, content: string) =>
  expect((await api(standin, "PUT", "/api/fs/write", { path, content })).status).toBe(200);

/** GET requests for a file's text (the cards' HEAD requests left out). */
function fileReads(page: Page, path: string): string[] {
  const reads: string[] = [];
  page.on("request", (request) => {
    const url = new URL(request.url());
    if (request.method() === "GET" && url.pathname === "/api/files" && url.searchParams.get("path") === path) reads.push(url.href);
  });
  return reads;
}

test("nine written files show six cards with type and size, the rest as a count, and open in the workbench", async ({ page }) => {
  await nineFiles(page);
  const cards = finishedAnswers(page).locator("[data-file-cards]");
  await expect(cards.getByRole("heading")).toHaveText("产物 9");
  await expect(cards.locator("[data-file-card]")).toHaveCount(6);
  await expect(cards).toContainText("+3 个文件");
  const readme = cards.getByRole("button", { name: "打开 README.md" });
  await expect(readme).toHaveAttribute("title", `${OUT}/README.md`);
  await expect(readme).toContainText(`Markdown · ${`${OUT}/README.md\n`.length} B`);
  await readme.click();
  await expect(workbench(page).locator(".korvel-markdown")).toContainText(`${OUT}/README.md`);
});

test("a file opened again within seconds is not read again; a refresh reads it", async ({ page }) => {
  await nineFiles(page);
  const reads = fileReads(page, `${OUT}/src/chart.py`);
  const cards = finishedAnswers(page).locator("[data-file-cards]");
  await cards.getByRole("button", { name: "打开 chart.py" }).click();
  const viewer = workbench(page).locator("[data-code-viewer]");
  await expect(viewer).toContainText("PYTHON");
  await expect(viewer).toContainText(`${OUT}/src/chart.py`);
  await cards.getByRole("button", { name: "打开 README.md" }).click();
  await expect(workbench(page).locator(".korvel-markdown")).toBeVisible();
  await cards.getByRole("button", { name: "打开 chart.py" }).click();
  await expect(viewer).toContainText(`${OUT}/src/chart.py`);
  expect(reads).toHaveLength(1);
  await page.getByRole("button", { name: "刷新文件内容" }).click();
  await expect.poll(() => reads.length).toBe(2);
});

test("a code file is edited and saved; a failed save keeps the editor open", async ({ page, standin }) => {
  await nineFiles(page);
  await finishedAnswers(page).getByRole("button", { name: "打开 chart.py" }).click();
  const viewer = workbench(page).locator("[data-code-viewer]");
  await viewer.getByRole("button", { name: "编辑" }).click();
  const editor = viewer.getByRole("textbox");
  await editor.fill("print('已修改')\n");
  await viewer.getByRole("button", { name: "保存" }).click();
  await expect(viewer.locator("code")).toHaveText("print('已修改')\n");
  expect(await (await api(standin, "GET", `/api/files?path=${encodeURIComponent(`${OUT}/src/chart.py`)}`)).text()).toBe("print('已修改')\n");

  await standin.script({ route: "/api/fs/write", method: "PUT", status: 500 });
  await viewer.getByRole("button", { name: "编辑" }).click();
  await editor.fill("lost?");
  await viewer.getByRole("button", { name: "保存" }).click();
  await expect(viewer.getByText("保存失败")).toBeVisible();
  await expect(editor).toHaveValue("lost?");
  await viewer.getByRole("button", { name: "取消" }).click();
  await expect(viewer.locator("code")).toHaveText("print('已修改')\n");
});

test("the artifacts panel lists the conversation's files newest first, opens one and closes on a press outside", async ({ page }) => {
  await nineFiles(page);
  const rail = page.getByRole("button", { name: "本会话产物" });
  const panel = page.getByRole("complementary", { name: "本会话产物" });
  await rail.click();
  await expect(panel).toContainText("(9)");
  await expect(panel.getByRole("listitem").first()).toContainText(`${OUT}/media/intro.mp4`);
  await page.locator("[data-transcript]").click({ position: { x: 10, y: 10 } });
  await expect(panel).toBeHidden();
  await rail.click();
  await panel.getByRole("button", { name: /build\.log/ }).click();
  await expect(panel).toBeHidden();
  await expect(workbench(page)).toHaveAttribute("data-workbench-tab", `${OUT}/logs/build.log`);
});

test("a conversation without files has an empty artifacts panel", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#quick");
  await expect(finishedAnswers(page)).toHaveCount(1);
  await page.getByRole("button", { name: "本会话产物" }).click();
  await expect(page.getByRole("complementary", { name: "本会话产物" })).toContainText("本会话暂无产物");
});

test("a 7,000-line log has no line numbers; a short file has them", async ({ page, standin }) => {
  await nineFiles(page);
  await write(standin, `${OUT}/logs/build.log`, Array.from({ length: 7_000 }, (_, i) => `line ${i + 1}`).join("\n"));
  await page.getByRole("button", { name: "本会话产物" }).click();
  await page.getByRole("complementary", { name: "本会话产物" }).getByRole("button", { name: /build\.log/ }).click();
  const viewer = workbench(page).locator("[data-code-viewer]");
  await expect(viewer).toContainText("line 7000");
  await expect(viewer.locator("[data-line-numbers]")).toHaveCount(0);
  await finishedAnswers(page).getByRole("button", { name: "打开 chart.py" }).click();
  await expect(viewer).toContainText("chart.py");
  await expect(viewer.locator("[data-line-numbers]")).toHaveText("1");
});

test("a 3,000-line Markdown file shows its first 2,000 lines and the notice", async ({ page, standin }) => {
  await nineFiles(page);
  await write(standin, `${OUT}/report.md`, Array.from({ length: 3_000 }, (_, i) => `- 第 ${i + 1} 行`).join("\n"));
  await finishedAnswers(page).getByRole("button", { name: "打开 report.md" }).click();
  const items = workbench(page).locator(".korvel-markdown li");
  // Two thousand list items take a while to lay out on a busy machine.
  await expect(workbench(page).getByRole("note")).toHaveText("文件较大，为保证流畅仅渲染开头内容；源文件保持完整。");
  await expect(items).toHaveCount(2_000);
  await expect(items.last()).toHaveText("第 2000 行");
});

test("an image zooms by steps and by the wheel between 10 % and 800 %, and fits again", async ({ page, standin }) => {
  await nineFiles(page);
  await write(standin, `${OUT}/images/logo.svg`, '<svg xmlns="http://www.w3.org/2000/svg" width="400" height="300"><rect width="400" height="300" fill="#c45f3f"/></svg>');
  await page.getByRole("button", { name: "本会话产物" }).click();
  await page.getByRole("complementary", { name: "本会话产物" }).getByRole("button", { name: /logo\.svg/ }).click();
  const viewer = workbench(page).locator("[data-image-viewer]");
  const label = viewer.locator("[data-zoom-label]");
  await expect(viewer.getByRole("img", { name: "logo.svg" })).toBeVisible();
  await expect(label).toHaveText("适应");
  await viewer.getByRole("button", { name: "100%" }).click();
  await expect(label).toHaveText("100%");
  for (let i = 0; i < 8; i++) await viewer.getByRole("button", { name: "缩小" }).click();
  await expect(label).toHaveText("10%");
  const image = viewer.getByRole("img", { name: "logo.svg" });
  await expect(image).toHaveCSS("width", "40px");
  await image.hover();
  await page.keyboard.down("Control");
  await page.mouse.wheel(0, -500);
  await expect(label).toHaveText("110%");
  await page.mouse.wheel(0, -10_000);
  await page.keyboard.up("Control");
  await expect(label).toHaveText("800%");
  await viewer.getByRole("button", { name: "放大" }).click();
  await expect(label).toHaveText("800%");
  await viewer.getByRole("button", { name: "适应", exact: true }).click();
  await expect(label).toHaveText("适应");
});

test("a diagram with an error on its third line names the line and shows the code", async ({ page }) => {
  await openNewConversation(page);
  await send(page, "#echo ```mermaid\ngraph TD\n  A --> B\n  B --> ((\n```");
  const answer = finishedAnswers(page);
  await expect(answer).toHaveCount(1);
  await expect(answer.locator("[data-mermaid-failed]")).toHaveText("图表渲染失败（第 3 行），已显示原始代码");
  await expect(answer.locator("pre code")).toContainText("B --> ((");
});

test("a PDF shows in the browser's own viewer, though its answer sandboxes it", async ({ page, standin }) => {
  const guide = pdf("guide.pdf", "BT /F1 48 Tf 72 600 Td (Hello PDF) Tj ET").buffer.toString("base64");
  const written = await api(standin, "PUT", "/api/fs/write-data-url", { path: "/workspace/demo/guide.pdf", data_url: `data:application/pdf;base64,${guide}` });
  expect(written.status).toBe(200);
  await nineFiles(page);
  await finishedAnswers(page).locator("[data-file-cards]").getByRole("button", { name: "打开 chart.py" }).click();
  await page.getByRole("button", { name: "打开目录树" }).click();
  const answer = page.waitForResponse((response) => new URL(response.url()).searchParams.get("path") === "/workspace/demo/guide.pdf");
  await page.locator('[data-file-tree] [data-tree-path="/workspace/demo/guide.pdf"]').click();
  expect((await (await answer).allHeaders())["content-security-policy"]).toBe("sandbox allow-scripts allow-same-origin");
  // A frame with a sandbox attribute of any kind gets Chromium's blocked page instead of its viewer.
  const viewerShown = () =>
    page.frames().some((frame) => frame.url().startsWith("chrome-extension://") && frame.parentFrame()?.url().includes("guide.pdf"));
  await expect.poll(viewerShown).toBe(true);
});
