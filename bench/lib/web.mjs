// The web front end's folder and its packages, which the page benchmarks build, serve and drive.
import path from "node:path";
import { fileURLToPath, pathToFileURL } from "node:url";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const webRoot = path.join(root, "web");

// A module from web/node_modules, by its file path there.
export const fromWeb = (file) => import(pathToFileURL(path.join(webRoot, "node_modules", file)).href);

// Debian's Chromium, headless, through the front end's Playwright.
export async function launchChromium() {
  const { chromium } = await fromWeb("playwright-core/index.mjs");
  return chromium.launch({ executablePath: "/usr/bin/chromium", args: ["--no-sandbox", "--disable-gpu"] });
}
