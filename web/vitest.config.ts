import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    include: ["src/**/*.test.{ts,tsx}", "vite-plugins/**/*.test.ts"],
    environment: "node",
    passWithNoTests: true,
  },
});
