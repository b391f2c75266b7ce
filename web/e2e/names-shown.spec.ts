// Names holding bidirectional controls: each control shows as a mark and the name reads in the
// order it is stored, in the file tree, its tab and the sidebar.
import type { Locator, Page } from "@playwright/test";
import { openChat, seedConversation } from "./chat-helpers";
import { expect, test } from "./fixtures";

const ROOT = "/workspace/demo";
// Drawn as the controls say, the first reads "报告exe.jpg" and the second "笔记dm.txt".
const TURNED = "报告\u202Egpj.exe";
const TURNED_PATH = `${ROOT}/${TURNED}`;
const TURNED_NOTE_PATH = `${ROOT}/笔记\u202Etxt.md`;

/** Whether `first` is drawn left of `second` inside the element: where the controls are obeyed, ".exe" comes before "gpj". */
const drawnInOrder = (shown: Locator, first: string, second: string) =>
  shown.evaluate(
    (element, [first, second]) => {
      const left = (word: string) => {
        const walker = document.createTreeWalker(element, NodeFilter.SHOW_TEXT);
        for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
          const at = node.data.indexOf(word);
          if (at < 0) continue;
          const range = document.createRange();
          range.setStart(node, at);
          range.setEnd(node, at + word.length);
          return range.getBoundingClientRect().left;
        }
        return Number.NaN;
      };
      return left(first!) < left(second!);
    },
    [first, second],
  );

async function expectShownAsStored(shown: Locator, first = "gpj", second = "exe"): Promise<void> {
  await expect(shown.locator("[data-bidi-mark]")).toHaveText(["U+202E"]);
  expect(await drawnInOrder(shown, first, second)).toBe(true);
  expect(await shown.evaluate((element) => getComputedStyle(element).unicodeBidi)).toBe("isolate");
}

async function openTreeWithTurnedName(page: Page): Promise<void> {
  await page.route("**/api/fs/list?**", (route) => {
    const path = new URL(route.request().url()).searchParams.get("path");
    if (path !== ROOT) return route.fallback();
    return route.fulfill({
      json: {
        path,
        parent: null,
        entries: [
          { name: TURNED, path: TURNED_PATH, is_dir: false },
          { name: "笔记\u202Etxt.md", path: TURNED_NOTE_PATH, is_dir: false },
        ],
      },
    });
  });
  await page.locator("[data-chat-area] > header").click();
  await page.keyboard.press("Control+b");
}

test("a file name with a right-to-left override shows the override and reads as stored in the tree and its tab", async ({ page, standin }) => {
  const thread = await seedConversation(standin, "名字", 0);
  await openChat(page, `/c/${thread}`);
  await openTreeWithTurnedName(page);
  const row = page.locator(`[data-file-tree] [data-tree-path="${TURNED_PATH}"]`);
  await expectShownAsStored(row.locator("[data-display-name]"));
  await expect(row.locator("[data-display-name]")).toHaveAttribute("title", "报告[U+202E]gpj.exe");

  await page.locator(`[data-file-tree] [data-tree-path="${TURNED_NOTE_PATH}"]`).click();
  const tab = page.getByRole("tablist", { name: "打开的文件" }).getByRole("tab", { selected: true });
  await expectShownAsStored(tab.locator("[data-display-name]"), "txt", "md");
});

test("a conversation title with a right-to-left override shows the override and reads as stored in the sidebar", async ({ page, standin }) => {
  const thread = await seedConversation(standin, `周报${"\u202E"}gpj.exe`, 0);
  await openChat(page, `/c/${thread}`);
  const title = page.locator(`[data-thread-id="${thread}"] [data-display-name]`);
  await expectShownAsStored(title);
});
