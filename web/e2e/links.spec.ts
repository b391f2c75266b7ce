// Inside the shell, plain clicks on outside links open the system browser.
import type { Page } from "@playwright/test";
import { expect, test } from "./fixtures";
import { installFakeShell, shellCalls } from "./fakeShell";

/** Clicks a new link and tells whether the page's handler took the click. */
async function clickLink(page: Page, href: string, modifiers: Array<"Control" | "Meta" | "Alt"> = []): Promise<boolean> {
  await page.evaluate((address) => {
    document.querySelector("#probe-link")?.remove();
    const link = document.createElement("a");
    link.id = "probe-link";
    link.href = address;
    link.innerHTML = "<span>链接</span>";
    document.body.append(link);
    // Last in line: notes the verdict and keeps the test page where it is.
    window.addEventListener(
      "click",
      (event) => {
        document.body.dataset.handled = String(event.defaultPrevented);
        event.preventDefault();
      },
      { once: true },
    );
  }, href);
  await page.locator("#probe-link span").click({ modifiers });
  return page.evaluate(() => document.body.dataset.handled === "true");
}

test.beforeEach(async ({ page, standin }) => {
  await installFakeShell(page, { port: standin.port });
  await page.goto("/");
  await expect(page.getByRole("heading", { name: "Korvel" })).toBeVisible();
});

test("a plain click on an outside https link opens the system browser", async ({ page }) => {
  expect(await clickLink(page, "https://example.com/docs?a=1")).toBe(true);
  expect(await shellCalls(page, "plugin:shell|open")).toMatchObject([{ args: { path: "https://example.com/docs?a=1" } }]);
});

test("links to the server, to this machine, other schemes, relative links and modified clicks stay in the web view", async ({ page, standin }) => {
  const cases: Array<[string, Array<"Control" | "Meta" | "Alt">]> = [
    [`${standin.url}/api/files?path=a`, []],
    ["http://localhost:3000/", []],
    ["http://127.0.0.1:9/x", []],
    ["mailto:someone@example.com", []],
    ["/c/t1", []],
    ["https://example.com/", ["Control"]],
    ["https://example.com/", ["Alt"]],
  ];
  for (const [href, modifiers] of cases) {
    expect(await clickLink(page, href, modifiers), `${href} ${modifiers}`).toBe(false);
  }
  expect(await shellCalls(page, "plugin:shell|open")).toEqual([]);
});

test("a refused open only writes to the console", async ({ page, standin }) => {
  const errors: string[] = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  await installFakeShell(page, { port: standin.port, refuse: ["plugin:shell|open"] });
  await page.reload();
  await expect(page.getByRole("heading", { name: "Korvel" })).toBeVisible();

  expect(await clickLink(page, "https://example.com/")).toBe(true);
  await expect.poll(() => errors.some((text) => text.startsWith("打开外部链接失败："))).toBe(true);
});
