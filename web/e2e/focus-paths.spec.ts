// Where the keyboard focus is after the window's own layers and panels close, hidden panels out
// of the Tab order, and one focus ring for every control.
import type { Page } from "@playwright/test";
import { composer, openChat } from "./chat-helpers";
import { expect, test } from "./fixtures";

const focusedInside = (page: Page, selector: string) =>
  page.evaluate((inside) => !!document.activeElement?.closest(inside), selector);

test.describe("the focus lands on a control, never on nothing", () => {
  // [what closes, how it opens, how it closes]
  const SWITCHER = [
    ["Escape", "Escape"],
    ["Enter on an entry", "Enter"],
  ] as const;
  for (const [how, key] of SWITCHER) {
    test(`the quick switcher closed by ${how} gives the focus back to the composer that opened it`, async ({ page }) => {
      await openChat(page, "/c/t-sql");
      await composer(page).focus();
      await page.keyboard.press("Control+u");
      await expect(page.getByRole("dialog", { name: "快速切换对话" })).toBeVisible();
      await page.keyboard.press(key);
      await expect(page.getByRole("dialog", { name: "快速切换对话" })).toBeHidden();
      await expect(composer(page)).toBeFocused();
    });
  }

  test("closing the terminal with its shortcut gives the focus back to the composer", async ({ page }) => {
    await openChat(page, "/c/t-sql");
    await composer(page).focus();
    await page.keyboard.press("Control+`");
    await expect(page.getByRole("tab", { name: "终端 1" })).toBeVisible();
    await expect.poll(() => focusedInside(page, "[data-terminal-panel]")).toBe(true);
    await page.keyboard.press("Control+`");
    await expect(composer(page)).toBeFocused();
  });

  test("Ctrl+N from the Work view ends in the composer, also when a control there kept the focus", async ({ page }) => {
    await page.goto("/work");
    // The mode switch stays on the page when the view changes.
    const workMode = page.locator("[data-sidebar]").getByRole("tab", { name: "工作" });
    await workMode.focus();
    await page.keyboard.press("Control+n");
    await expect(composer(page)).toBeFocused();
  });
});

test.describe("a hidden panel leaves the Tab order", () => {
  test("the hidden sidebar has no Tab stops, and the keyboard shows it again", async ({ page }) => {
    await openChat(page);
    const toggle = page.locator("[data-sidebar]").getByRole("button", { name: "隐藏侧栏" });
    await toggle.focus();
    await page.keyboard.press("Enter");
    const show = page.getByRole("button", { name: "显示侧栏" });
    await expect(show).toBeFocused();
    await expect(show).toBeInViewport();
    // Every Tab stop from here round the page lies outside the hidden sidebar.
    for (let step = 0; step < 12; step++) {
      await page.keyboard.press("Tab");
      expect(await focusedInside(page, "[data-sidebar]")).toBe(false);
    }
    await show.focus();
    await page.keyboard.press("Enter");
    await expect(page.locator("[data-sidebar]").getByRole("button", { name: "隐藏侧栏" })).toBeFocused();
    await expect(show).toHaveCount(0);
  });

  test("the closed terminal panel has no Tab stops", async ({ page }) => {
    await openChat(page, "/c/t-sql");
    await page.keyboard.press("Control+`");
    await expect(page.getByRole("tab", { name: "终端 1" })).toBeVisible();
    await page.keyboard.press("Control+`");
    await expect(page.locator("[data-terminal-panel]")).toHaveJSProperty("inert", true);
  });
});

/** Opens the administration view from the sidebar's button by the keyboard; the button is returned. */
async function openAdministration(page: Page) {
  await openChat(page);
  const admin = page.locator("[data-sidebar]").getByRole("button", { name: "系统管理" });
  await admin.focus();
  await page.keyboard.press("Enter");
  await expect(page.locator("main[data-admin-page]")).toBeFocused();
  return admin;
}

test("the layout under the administration view has no Tab stops; closing it gives the focus back", async ({ page }) => {
  const admin = await openAdministration(page);
  // Past its last control the focus leaves the page, and comes round into the view again.
  for (let step = 0; step < 30; step++) {
    await page.keyboard.press("Tab");
    expect(await focusedInside(page, "[data-sidebar], [data-column]")).toBe(false);
  }
  await page.getByRole("button", { name: "返回聊天" }).click();
  await expect(page.locator("[data-admin-layer]")).toHaveCount(0);
  await expect(admin).toBeFocused();
});

test("the administration view names what takes the focus after its page", async ({ page }) => {
  await openAdministration(page);
  await expect(page.locator("main[data-admin-page]")).toHaveAccessibleName("系统参数");
});

test("a streamed answer is read out once, when it is complete", async ({ page }) => {
  await openChat(page);
  const region = page.getByRole("status").and(page.locator("[data-answer-announcer]"));
  await expect(region).toHaveAttribute("aria-live", "polite");
  await expect(region).toBeEmpty();
  await composer(page).fill("#quick 你好");
  await composer(page).press("Enter");
  await expect(page.locator('[data-message-role="assistant"][data-streaming="false"]')).toHaveCount(1);
  const answer = await page.locator('[data-message-role="assistant"]').innerText();
  await expect(region).not.toBeEmpty();
  expect(answer).toContain((await region.innerText()).split("\n")[0]);
});

test.describe("one focus ring", () => {
  const ring = (page: Page) =>
    page.evaluate(() => {
      const style = getComputedStyle(document.activeElement!);
      return { outline: style.outlineStyle, shadow: style.boxShadow };
    });
  const expectRing = async (page: Page) => {
    const seen = await ring(page);
    expect(seen.outline).toBe("none");
    expect(seen.shadow).toMatch(/0px 0px 0px 2px/);
  };

  test("a conversation row, a file-tree row and a shared button show the accent ring, not an outline", async ({ page }) => {
    await openChat(page, "/c/t-sql");
    const row = page.locator('[data-sidebar] [data-thread-id="t-sql"] button[data-list-focus]');
    await row.focus();
    await page.keyboard.press("ArrowDown");
    await page.keyboard.press("ArrowUp");
    await expectRing(page);

    await page.keyboard.press("Control+b");
    const treeRow = page.locator("[data-file-tree] [role=treeitem]").first();
    await expect(treeRow).toBeVisible();
    await treeRow.focus();
    await page.keyboard.press("ArrowDown");
    await expectRing(page);
  });

  test("the composer's box carries the ring of its text field", async ({ page }) => {
    await openChat(page);
    await composer(page).focus();
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Tab");
    await expect(composer(page)).toBeFocused();
    const shadows = await page.locator("[data-composer]").evaluate((frame) => ({
      frame: getComputedStyle(frame).boxShadow,
      field: getComputedStyle(document.activeElement!).boxShadow,
    }));
    expect(shadows.frame).toMatch(/0px 0px 0px 2px/);
    expect(shadows.field).toBe("none");
  });

  test("the copy button of a code block shows the same ring", async ({ page }) => {
    await openChat(page);
    await composer(page).fill("#echo ```sh\nls -la\n```");
    await composer(page).press("Enter");
    const copy = page.getByRole("button", { name: "复制代码" });
    await expect(copy).toBeVisible();
    await copy.focus();
    await page.keyboard.press("Shift+Tab");
    await page.keyboard.press("Tab");
    await expect(copy).toBeFocused();
    await expectRing(page);
  });
});
