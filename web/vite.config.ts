import react from "@vitejs/plugin-react";
import { defineConfig } from "vite";

export default defineConfig({
  base: "/",
  plugins: [react()],
  build: {
    outDir: "dist",
    emptyOutDir: true,
    // Every asset (font slices included) is a file under /assets/, never a data: URL.
    assetsInlineLimit: 0,
  },
});
