import type { Locator, Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { openChat } from "./chat-helpers";
import { threadRow } from "./frame-helpers";
import { TEST_TERMINAL_SHELL } from "./standin";

const panel = (page: Page) => page.locator("[data-terminal-panel]");
// Hidden tabs stay in the page, so their areas are found by label rather than by role.
const areaOf = (page: Page, title: string): Locator => page.locator(`[role="tabpanel"][aria-label="${title}"]`);
const screenOf = (page: Page, title: string): Locator => areaOf(page, title).locator(".xterm-rows");
const tab = (page: Page, title: string) => page.getByRole("tab", { name: title });

/** Types a command line into the active terminal. */
async function run(page: Page, command: string): Promise<void> {
  await page.keyboard.type(command);
  await page.keyboard.press("Enter");
}

async function openTerminal(page: Page, path = "/c/t-sql"): Promise<void> {
  await openChat(page, path);
  await page.keyboard.press("Control+`");
  await expect(tab(page, "终端 1")).toBeVisible();
  await expect(screenOf(page, "终端 1")).not.toBeEmpty();
}

/** The rows and columns the shell's pseudo-terminal reports, after a marker. */
async function ptySize(page: Page, title: string, marker: string): Promise<[number, number]> {
  await run(page, `echo ${marker}=$(stty size | tr ' ' x)`);
  const screen = screenOf(page, title);
  const pattern = new RegExp(`${marker}=(\\d+)x(\\d+)`);
  await expect(screen).toContainText(pattern);
  const [, rows, cols] = pattern.exec((await screen.textContent()) ?? "")!;
  return [Number(rows), Number(cols)];
}

async function dragEdge(page: Page, dy: number): Promise<void> {
  const handle = page.getByRole("separator", { name: "调整终端高度" });
  const box = (await handle.boundingBox())!;
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width / 2, box.y + dy, { steps: 4 });
  await page.mouse.up();
}

test("the shell answers what is typed, and a taller panel reaches its pseudo-terminal", async ({ page }) => {
  await openTerminal(page);
  await run(page, "echo hi-$((20 + 22))");
  await expect(screenOf(page, "终端 1")).toContainText("hi-42");

  const [rows, cols] = await ptySize(page, "终端 1", "first");
  expect(cols).toBeGreaterThan(20);
  await dragEdge(page, -200);
  await expect.poll(async () => (await ptySize(page, "终端 1", `size${Date.now()}`))[0]).toBeGreaterThan(rows);
});

test("the test stand-in's terminal runs the shell it is given, not the user's start-up files", async ({ page }) => {
  await openTerminal(page);
  await run(page, `echo "started=$(tr '\\0' ' ' < /proc/$$/cmdline)."`);
  await expect(screenOf(page, "终端 1")).toContainText(`started=${TEST_TERMINAL_SHELL} .`);
});

test("the panel's height is kept between 120 and 800 px; hiding it keeps the terminal", async ({ page }) => {
  await page.setViewportSize({ width: 1280, height: 1200 });
  await openTerminal(page);
  await run(page, "echo kept-$((1 + 1))");
  await expect(screenOf(page, "终端 1")).toContainText("kept-2");
  await dragEdge(page, -2_000);
  await expect.poll(async () => (await panel(page).boundingBox())?.height).toBe(800);
  await dragEdge(page, 2_000);
  await expect.poll(async () => (await panel(page).boundingBox())?.height).toBe(120);

  const hidden = async () => (await panel(page).boundingBox())?.height ?? 0;
  await page.getByRole("button", { name: "关闭终端面板" }).click();
  await expect.poll(hidden).toBe(0);
  // Closed, its terminal leaves the layout, so that it draws nothing of what the shell prints.
  await expect(areaOf(page, "终端 1")).toHaveCSS("display", "none");
  await page.getByRole("button", { name: "终端 (Cmd/Ctrl+`)" }).click();
  await expect.poll(async () => (await panel(page).boundingBox())?.height).toBe(120);
  await expect(areaOf(page, "终端 1")).not.toHaveCSS("display", "none");
  await expect(screenOf(page, "终端 1")).toContainText("kept-2");
  // The shortcut reaches the page while the terminal has the keyboard.
  await areaOf(page, "终端 1").click();
  await expect(areaOf(page, "终端 1").locator("textarea")).toBeFocused();
  await page.keyboard.press("Control+`");
  await expect.poll(hidden).toBe(0);
});

test("two tabs keep their own shells and output; closing the active tab shows the last one", async ({ page }) => {
  await openTerminal(page);
  await run(page, "echo one-$((1 * 1))");
  await expect(screenOf(page, "终端 1")).toContainText("one-1");
  await page.getByRole("button", { name: "新建终端" }).click();
  await expect(tab(page, "终端 2")).toHaveAttribute("aria-selected", "true");
  await expect(screenOf(page, "终端 2")).not.toBeEmpty();
  await run(page, "echo two-$((1 + 1))");
  await expect(screenOf(page, "终端 2")).toContainText("two-2");
  await expect(screenOf(page, "终端 2")).not.toContainText("one-1");

  await tab(page, "终端 1").click();
  await expect(areaOf(page, "终端 1")).toBeVisible();
  await expect(areaOf(page, "终端 2")).toBeHidden();
  await expect(screenOf(page, "终端 1")).not.toContainText("two-2");
  await expect(screenOf(page, "终端 2")).toContainText("two-2");

  // The pointer's close button of the active tab; the keyboard closes a tab with Delete.
  await page.getByTitle("关闭终端", { exact: true }).locator("visible=true").click();
  await expect(tab(page, "终端 1")).toHaveCount(0);
  await expect(tab(page, "终端 2")).toHaveAttribute("aria-selected", "true");
  await tab(page, "终端 2").focus();
  await page.keyboard.press("Delete");
  await expect(tab(page, "终端 2")).toHaveCount(0);
});

test("a start failure shows the server's message, then the end line; nothing is sent after the end", async ({ page }) => {
  const received: string[] = [];
  await page.routeWebSocket(/\/api\/terminal\/ws/, (socket) => {
    socket.onMessage((message) => received.push(String(message)));
    socket.send(JSON.stringify({ type: "note", message: "ignored" }));
    socket.send(JSON.stringify({ type: "error", message: "找不到 shell" }));
    setTimeout(() => void socket.close(), 200);
  });
  await openTerminal(page);
  const screen = screenOf(page, "终端 1");
  await expect(screen).toContainText("[终端启动失败] 找不到 shell");
  await expect(screen).toContainText("[会话已结束]");
  await expect(screen).not.toContainText("ignored");
  const sent = received.length;
  await page.keyboard.type("ls");
  await page.keyboard.press("Enter");
  expect(received.slice(0, sent).every((frame) => JSON.parse(frame).type === "resize")).toBe(true);
  expect(received.length).toBe(sent);
});

test("a tab keeps the conversation it was opened in; a new tab uses the current one", async ({ page }) => {
  const sockets: string[] = [];
  page.on("websocket", (socket) => {
    if (socket.url().includes("/api/terminal/ws")) sockets.push(socket.url());
  });
  await openTerminal(page);
  expect(sockets).toEqual([expect.stringMatching(/\/api\/terminal\/ws\?thread_id=t-sql$/)]);
  await threadRow(page, "t-docs").click();
  await expect(page).toHaveURL(/\/c\/t-docs$/);
  await expect(tab(page, "终端 1")).toBeVisible();
  await page.getByRole("button", { name: "新建终端" }).click();
  await expect(screenOf(page, "终端 2")).not.toBeEmpty();
  expect(sockets).toHaveLength(2);
  expect(sockets[1]).toMatch(/thread_id=t-docs$/);
});

test("escape sequences for the window title and the clipboard stay inside the terminal", async ({ page }) => {
  await openTerminal(page);
  const title = await page.title();
  // The word is put together by the shell, so that only the sequences' own text can hold it.
  await run(page, 't=pw; printf "\\033]0;${t}ned\\007\\033]2;${t}ned\\007\\033]52;c;cHduZWQ=\\007done-%s\\n" $((2 + 3))');
  await expect(screenOf(page, "终端 1")).toContainText("done-5");
  expect(await page.title()).toBe(title);
  expect(page.url()).toMatch(/\/c\/t-sql$/);
  await expect(screenOf(page, "终端 1")).not.toContainText("pwned");
});

test("the terminal takes the page's colours again when the theme changes", async ({ page }) => {
  await openTerminal(page);
  const viewport = areaOf(page, "终端 1").locator(".xterm-scrollable-element");
  const background = () => viewport.evaluate((element) => getComputedStyle(element).backgroundColor);
  await expect.poll(background).toBe("rgb(250, 250, 247)");
  await page.evaluate(() => document.documentElement.setAttribute("data-theme", "dark"));
  await expect.poll(background).toBe("rgb(27, 26, 23)");
});

/** Pastes `lines` lines of 99 "x" into a terminal, the text made in the page. */
async function paste(page: Page, title: string, lines: number): Promise<void> {
  await areaOf(page, title)
    .locator("textarea")
    .evaluate((area, lines) => {
      const data = new DataTransfer();
      data.setData("text/plain", `${"x".repeat(99)}\n`.repeat(lines));
      area.dispatchEvent(new ClipboardEvent("paste", { clipboardData: data, bubbles: true, cancelable: true }));
    }, lines);
}

test("a paste larger than one frame arrives whole; one beyond what may wait unsent is refused with a note", async ({ page }) => {
  await openTerminal(page);
  const screen = screenOf(page, "终端 1");
  await run(page, "stty -echo; wc -c");
  // About 1 MiB: sixteen pieces, and more than the server takes in one frame.
  await paste(page, "终端 1", 10_486);
  await page.keyboard.press("Control+d");
  // A megabyte through the pseudo-terminal takes a busy 2-core machine longer than the usual bound.
  await expect(screen).toContainText(String(10_486 * 100), { timeout: 90_000 });

  // About 5 MiB: nothing of it reaches the shell.
  await paste(page, "终端 1", 52_429);
  await expect(screen).toContainText("[输入未发送：待发送的输入超过 4 MiB 上限]");
  await run(page, "stty echo; echo after-$((1 + 1))");
  await expect(screen).toContainText("after-2");
  await expect(screen).not.toContainText("xxxxxxxxxx");
});

test("numbered lines printed well past the pause bound arrive whole and in order", async ({ page }) => {
  const lines = 1_000_000;
  // What the server sent: about 7.9 MB, against the page's bound of 1 MiB unparsed and the server's of 1 MiB unsent.
  const output: Buffer[] = [];
  page.on("websocket", (socket) => socket.on("framereceived", ({ payload }) => void (typeof payload !== "string" && output.push(payload))));
  await openTerminal(page);
  const screen = screenOf(page, "终端 1");
  await run(page, `seq 1 ${lines}; echo seq-$((6 * 7))-end`);
  await expect(screen).toContainText("seq-42-end", { timeout: 90_000 });
  await expect(screen).toContainText(String(lines));

  // The numbers follow the echoed command line (and the shell's control sequences) and stop before the marker.
  const text = Buffer.concat(output).toString("latin1");
  const start = text.indexOf("-end\r\n") + "-end\r\n".length;
  const printed = text
    .slice(start, text.indexOf("seq-42-end", start))
    .replace(/^(?:\x1b\[[?0-9;]*[a-z]|\r)*/i, "")
    .split("\r\n")
    .slice(0, -1);
  const firstWrong = printed.findIndex((line, index) => line !== String(index + 1));
  expect({ count: printed.length, firstWrong, wrongLine: printed[firstWrong] }).toEqual({ count: lines, firstWrong: -1, wrongLine: undefined });
});

test("Ctrl+C stops a program printing without end, and the prompt comes back", async ({ page }) => {
  await openTerminal(page);
  const screen = screenOf(page, "终端 1");
  await run(page, "yes flood-line");
  await expect(screen).toContainText("flood-lineflood-lineflood-line");
  await page.keyboard.press("Control+c");
  await run(page, "echo after-$((6 * 7))");
  await expect(screen).toContainText("after-42", { timeout: 60_000 });
  // Were the program still printing, the answer would scroll away at once rather than stay below the next one.
  await run(page, "echo again-$((6 * 7))");
  await expect(screen).toContainText(/after-42.*again-42/, { timeout: 60_000 });
});
