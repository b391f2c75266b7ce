// The composer and steps harness (e2e/harness/composer-harness.html, built once by the global
// setup), served per worker with /api/ forwarded to the worker's stand-in.
import { harnessDir, servePages, test as base } from "./fixtures";
import "./composer-harness-api";

export const test = base.extend<object, { composerUrl: string }>({
  composerUrl: [
    async ({ standin, composerPort: port }, use) => {
      const server = await servePages(harnessDir(), port, standin.url);
      await use(`http://127.0.0.1:${port}/e2e/harness/composer-harness.html`);
      await server.close();
    },
    { scope: "worker" },
  ],
});

export { expect } from "@playwright/test";
