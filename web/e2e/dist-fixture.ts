import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { test as base } from "@playwright/test";
import { preview } from "vite";

const webRoot = fileURLToPath(new URL("..", import.meta.url));

/** Serves the built front end (web/dist) on a free loopback port, once per worker. */
export const test = base.extend<object, { distUrl: string }>({
  distUrl: [
    async ({}, use) => {
      if (!existsSync(new URL("../dist/index.html", import.meta.url))) {
        throw new Error("web/dist is missing: run `npm run build` first");
      }
      const server = await preview({
        root: webRoot,
        logLevel: "silent",
        preview: { host: "127.0.0.1", port: 0, strictPort: true, open: false },
      });
      const url = server.resolvedUrls?.local[0];
      if (!url) {
        throw new Error("vite preview reported no address");
      }
      await use(url.replace(/\/$/, ""));
      await server.close();
    },
    { scope: "worker" },
  ],
  baseURL: async ({ distUrl }, use) => use(distUrl),
});

export { expect } from "@playwright/test";
