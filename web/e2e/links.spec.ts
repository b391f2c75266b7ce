// Inside the shell, plain clicks on outside links open the system browser.
import type { Page } from "@playwright/test";
import { expect, expectRendered, test } from "./fixtures";
import { installFakeShell, shellCalls } from "./fakeShell";

interface Modifiers {
  ctrlKey?: boolean;
  metaKey?: boolean;
  altKey?: boolean;
  button?: number;
}

/** Clicks inside a new link and tells whether the page's handler took the click. */
function clickLink(page: Page, href: string, modifiers: Modifiers = {}): Promise<boolean> {
  return page.evaluate(
    ([address, init]) => {
      const link = document.createElement("a");
      link.href = address;
      const label = link.appendChild(document.createElement("span"));
      document.body.append(link);
      const click = new MouseEvent("click", { bubbles: true, cancelable: true, button: 0, ...init });
      // Last in line: notes the verdict and keeps the test page where it is.
      let handled = false;
      window.addEventListener(
        "click",
        (event) => {
          handled = event.defaultPrevented;
          event.preventDefault();
        },
        { once: true },
      );
      label.dispatchEvent(click);
      link.remove();
      return handled;
    },
    [href, modifiers] as const,
  );
}

test.beforeEach(async ({ page, standin }) => {
  await installFakeShell(page, { port: standin.port });
  await page.goto("/");
  await expectRendered(page);
});

test("a plain click on an outside https link opens the system browser", async ({ page }) => {
  expect(await clickLink(page, "https://example.com/docs?a=1")).toBe(true);
  expect(await shellCalls(page, "plugin:shell|open")).toMatchObject([{ args: { path: "https://example.com/docs?a=1" } }]);
});

test("links to the server, to this machine, other schemes, relative links and modified clicks stay in the web view", async ({ page, standin }) => {
  const cases: Array<[string, Modifiers]> = [
    [`${standin.url}/api/files?path=a`, {}],
    ["http://localhost:3000/", {}],
    ["http://127.0.0.1:9/x", {}],
    ["mailto:someone@example.com", {}],
    ["/c/t1", {}],
    ["https://example.com/", { ctrlKey: true }],
    ["https://example.com/", { metaKey: true }],
    ["https://example.com/", { altKey: true }],
    ["https://example.com/", { button: 1 }],
  ];
  for (const [href, modifiers] of cases) {
    expect(await clickLink(page, href, modifiers), `${href} ${JSON.stringify(modifiers)}`).toBe(false);
  }
  expect(await shellCalls(page, "plugin:shell|open")).toEqual([]);
});

test("a refused open only writes to the console", async ({ page, standin }) => {
  const errors: string[] = [];
  page.on("console", (message) => message.type() === "error" && errors.push(message.text()));
  await installFakeShell(page, { port: standin.port, refuse: ["plugin:shell|open"] });
  await page.reload();
  await expectRendered(page);

  expect(await clickLink(page, "https://example.com/")).toBe(true);
  await expect.poll(() => errors.some((text) => text.startsWith("打开外部链接失败："))).toBe(true);
});
