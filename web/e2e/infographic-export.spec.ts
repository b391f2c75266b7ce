import { installFakeShell, shellCalls } from "./fakeShell";
import { expect, test } from "./infographic-fixtures";
import { PLAN, planSource, showToolbar, readFile, writeFile } from "./infographic-helpers";
import { watchStates } from "./passingStates";

const PNG_START = "data:image/png;base64,";

test.beforeEach(async ({ request, standin }) => writeFile(request, standin.url, PLAN, planSource("设计", "开发")));

test("copy puts the PNG on the clipboard", async ({ page, context, infographicUrl }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  const toolbar = await showToolbar(page, infographicUrl);
  const buttons = await watchStates(page, "button", "text");
  await toolbar.getByRole("button", { name: "复制", exact: true }).click();
  await expect.poll(buttons).toContain("已复制");
  expect(await page.evaluate(async () => (await navigator.clipboard.read())[0]?.types)).toContain("image/png");
});

test("where the clipboard takes no pictures, the data URL goes on it as text", async ({ page, context, infographicUrl }) => {
  await context.grantPermissions(["clipboard-read", "clipboard-write"]);
  await page.addInitScript(() => Object.defineProperty(window, "ClipboardItem", { value: undefined }));
  const toolbar = await showToolbar(page, infographicUrl);
  const buttons = await watchStates(page, "button", "text");
  await toolbar.getByRole("button", { name: "复制", exact: true }).click();
  await expect.poll(buttons).toContain("已复制");
  expect(await page.evaluate(() => navigator.clipboard.readText())).toMatch(new RegExp(`^${PNG_START}`));
});

test("download in a browser saves plan.png and writes it beside the source", async ({ page, request, standin, infographicUrl }) => {
  const toolbar = await showToolbar(page, infographicUrl);
  const download = page.waitForEvent("download");
  const buttons = await watchStates(page, "button", "text");
  await toolbar.getByRole("button", { name: "下载 PNG" }).click();
  expect((await download).suggestedFilename()).toBe("plan.png");
  await expect(page.getByText("已保存到 /workspace/demo/plan.png")).toBeVisible();
  await expect.poll(buttons).toContain("已下载");
  const saved = await request.get(`${standin.url}/api/files?path=${encodeURIComponent("/workspace/demo/plan.png")}`);
  expect((await saved.body()).subarray(1, 4).toString()).toBe("PNG");
});

test.describe("in the shell", () => {
  const cases: Array<{ name: string; saveAnswer: string | null; refuse?: string[]; saved: string | null }> = [
    { name: "a cancelled dialog writes nothing", saveAnswer: null, saved: null },
    { name: "a chosen place is written", saveAnswer: "/home/korvel/下载/图.png", saved: "/home/korvel/下载/图.png" },
    { name: "a failed dialog writes beside the source and shows it", saveAnswer: null, refuse: ["plugin:dialog|save"], saved: "/workspace/demo/plan.png" },
  ];
  for (const { name, saveAnswer, refuse, saved } of cases) {
    test(name, async ({ page, request, standin, infographicUrl }) => {
      await installFakeShell(page, { port: standin.port, saveAnswer, refuse });
      const toolbar = await showToolbar(page, infographicUrl);
      await toolbar.getByRole("button", { name: "下载 PNG" }).click();
      await expect.poll(() => shellCalls(page, "plugin:dialog|save")).toHaveLength(1);
      expect((await shellCalls(page, "plugin:dialog|save"))[0]?.args).toEqual({
        options: { defaultPath: "plan.png", filters: [{ name: "PNG Image", extensions: ["png"] }] },
      });
      if (saved === null) {
        await expect(toolbar.getByRole("button", { name: "下载 PNG" })).toBeEnabled();
        await expect(page.getByText("已保存到")).toHaveCount(0);
        expect(await readFile(request, standin.url, "/workspace/demo/plan.png")).toContain("文件不存在");
        return;
      }
      await expect(page.getByText(`已保存到 ${saved}`)).toBeVisible();
      const log = (await standin.log()).map((entry) => `${entry.method} ${entry.path}`);
      expect(log.includes("POST /api/fs/reveal")).toBe(refuse !== undefined);
    });
  }
});
