// Builds the harness pages (e2e/harness: the component page and the composer page) once for
// the whole run into a temporary folder, for the tests that drive controls directly.
import { mkdtempSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import path from "node:path";
import { fileURLToPath } from "node:url";
import { build } from "vite";

const webRoot = fileURLToPath(new URL("..", import.meta.url));

export default async function globalSetup(): Promise<() => void> {
  const outDir = mkdtempSync(path.join(tmpdir(), "korvel-e2e-harness-"));
  // The style tooling looks for its configuration in the working folder.
  const workingFolder = process.cwd();
  process.chdir(webRoot);
  await build({
    root: webRoot,
    logLevel: "warn",
    build: {
      outDir,
      emptyOutDir: true,
      rollupOptions: {
        input: ["index.html", "composer-harness.html", "infographic-harness.html"].map((page) => path.join(webRoot, "e2e", "harness", page)),
      },
    },
  }).finally(() => process.chdir(workingFolder));
  process.env.KORVEL_E2E_HARNESS_DIR = outDir;
  return () => rmSync(outDir, { recursive: true, force: true });
}
