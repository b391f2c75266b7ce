import { defineConfig } from "@playwright/test";

// Debian's Chromium is used as it is; Playwright never downloads a browser of its own
// (the npm scripts set PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1).
export default defineConfig({
  testDir: "e2e",
  globalSetup: "./e2e/global-setup.ts",
  forbidOnly: true,
  // A flaky test must show as a failure, never pass on a second try.
  retries: 0,
  // Two workers whatever the machine: each runs a browser, the stand-in and a page server,
  // which a busy 2-core machine carries and a large one shares with others.
  workers: 2,
  reporter: "list",
  // The bounds hold on a busy machine (a load of several times its cores), where a click
  // waits seconds for its element to settle and a round trip to the stand-in takes as long.
  // A test that still waits this long is stuck, not slow.
  timeout: 120_000,
  expect: { timeout: 20_000 },
  use: {
    headless: true,
    actionTimeout: 20_000,
    navigationTimeout: 30_000,
    timezoneId: "Asia/Shanghai",
    locale: "zh-CN",
    launchOptions: {
      executablePath: "/usr/bin/chromium",
      args: [
        "--no-sandbox",
        "--disable-gpu",
        "--disable-quic",
        "--no-first-run",
        "--disable-background-networking",
        "--disable-component-update",
        "--disable-sync",
      ],
    },
  },
});
