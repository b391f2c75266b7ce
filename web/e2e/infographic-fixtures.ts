// The infographic harness, served by the same per-worker page server as the composer harness.
import { test as base } from "./composer-fixtures";
import "./infographic-harness-api";

export const test = base.extend<object, { infographicUrl: string }>({
  infographicUrl: [async ({ composerUrl }, use) => use(composerUrl.replace("composer-harness.html", "infographic-harness.html")), { scope: "worker" }],
});

export { expect } from "@playwright/test";
