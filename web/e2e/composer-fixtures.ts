// The composer and steps harness (e2e/harness/composer-harness.html), built once per worker and served
// with /api/ forwarded to the worker's stand-in.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { build, preview } from "vite";
import { test as base } from "./fixtures";
import "./composer-harness-api";

const webRoot = fileURLToPath(new URL("..", import.meta.url));

export const test = base.extend<object, { composerUrl: string }>({
  composerUrl: [
    async ({ standin, composerPort: port }, use) => {
      const outDir = mkdtempSync(path.join(tmpdir(), "korvel-e2e-composer-"));
      await build({
        root: webRoot,
        logLevel: "error",
        build: { outDir, emptyOutDir: true, rollupOptions: { input: path.join(webRoot, "e2e", "harness", "composer-harness.html") } },
      });
      const server = await preview({
        root: webRoot,
        logLevel: "silent",
        build: { outDir },
        preview: { host: "127.0.0.1", port, strictPort: true, open: false, proxy: { "/api": { target: standin.url } } },
      });
      await use(`http://127.0.0.1:${port}/e2e/harness/composer-harness.html`);
      await server.close();
      rmSync(outDir, { recursive: true, force: true });
    },
    { scope: "worker", timeout: 180_000 },
  ],
});

export { expect } from "@playwright/test";
