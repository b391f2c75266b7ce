// The sticker element as one self-contained module, written into the built pages' vendor folder
// after the page build has emptied dist/.
import { fileURLToPath } from "node:url";
import { defineConfig } from "vite";

export default defineConfig({
  publicDir: false,
  build: {
    outDir: fileURLToPath(new URL("../dist/vendor", import.meta.url)),
    emptyOutDir: false,
    copyPublicDir: false,
    lib: {
      entry: fileURLToPath(new URL("index.ts", import.meta.url)),
      formats: ["es"],
      fileName: () => "korvel-sticker.js",
    },
  },
});
