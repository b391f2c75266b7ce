import react from "@vitejs/plugin-react";
import { readFileSync } from "node:fs";
import { defineConfig } from "vite";
import { compactFontRangesPlugin } from "./vite-plugins/compactFontRanges";
import { xtermLineCopyPlugin } from "./vite-plugins/xtermLineCopy";

/** The application version: the one in the project line of the top-level CMakeLists.txt. */
function projectVersion(): string {
  const cmake = readFileSync(new URL("../CMakeLists.txt", import.meta.url), "utf8");
  const version = /project\(\s*korvel\s+VERSION\s+([0-9][0-9.]*)/.exec(cmake)?.[1];
  if (!version) throw new Error("CMakeLists.txt names no project version");
  return version;
}

export default defineConfig({
  base: "/",
  plugins: [react(), compactFontRangesPlugin(), xtermLineCopyPlugin()],
  define: { __KORVEL_VERSION__: JSON.stringify(projectVersion()) },
  // The document converter runs in a module worker.
  worker: { format: "es" },
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // Every asset (font slices included) is a file under /assets/, never a data: URL.
    assetsInlineLimit: 0,
  },
});
