// Per worker: the stand-in server and the built pages (web/dist) served on free loopback ports,
// with /api/ forwarded to the stand-in as the development server does. Per test: fresh stand-in data.
import { existsSync } from "node:fs";
import { fileURLToPath } from "node:url";
import { expect, test as base, type Page } from "@playwright/test";
import { preview, type PreviewServer } from "vite";
import { freePort, Standin } from "./standin";

const webRoot = fileURLToPath(new URL("..", import.meta.url));

export async function servePages(outDir: string, port: number, apiTarget?: string): Promise<PreviewServer> {
  return preview({
    root: webRoot,
    logLevel: "silent",
    build: { outDir },
    preview: {
      host: "127.0.0.1",
      port,
      strictPort: true,
      open: false,
      proxy: apiTarget ? { "/api": { target: apiTarget, ws: true } } : undefined,
    },
  });
}

/** Where the global setup built the harness pages. */
export function harnessDir(): string {
  const outDir = process.env.KORVEL_E2E_HARNESS_DIR;
  if (!outDir) throw new Error("the harness pages were not built (global setup)");
  return outDir;
}

interface WorkerFixtures {
  pagePort: number;
  /** The port of the composer harness's page server, which forwards /api/ to the stand-in too. */
  composerPort: number;
  standin: Standin;
  distUrl: string;
  harnessUrl: string;
}

interface TestFixtures {
  freshStandin: void;
}

export const test = base.extend<TestFixtures, WorkerFixtures>({
  pagePort: [async ({}, use) => use(await freePort()), { scope: "worker" }],
  composerPort: [async ({}, use) => use(await freePort()), { scope: "worker" }],
  standin: [
    async ({ pagePort, composerPort }, use) => {
      const standin = await Standin.start([`http://127.0.0.1:${pagePort}`, `http://127.0.0.1:${composerPort}`]);
      await use(standin);
      await standin.stop();
    },
    { scope: "worker" },
  ],
  distUrl: [
    async ({ pagePort, standin }, use) => {
      if (!existsSync(new URL("../dist/index.html", import.meta.url))) {
        throw new Error("web/dist is missing: run `npm run build` first");
      }
      const server = await servePages("dist", pagePort, standin.url);
      await use(`http://127.0.0.1:${pagePort}`);
      await server.close();
    },
    { scope: "worker" },
  ],
  harnessUrl: [
    async ({}, use) => {
      const port = await freePort();
      const server = await servePages(harnessDir(), port);
      await use(`http://127.0.0.1:${port}/e2e/harness/index.html`);
      await server.close();
    },
    { scope: "worker" },
  ],
  baseURL: async ({ distUrl }, use) => use(distUrl),
  freshStandin: [
    async ({ standin }, use) => {
      await standin.reset();
      await use();
    },
    { auto: true },
  ],
});

export { expect } from "@playwright/test";

/** The view is on screen once the entry has rendered into #root (the lazy view included). */
export async function expectRendered(page: Page): Promise<void> {
  await expect(page.locator("#root")).not.toBeEmpty();
}
