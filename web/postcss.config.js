import { fileURLToPath } from "node:url";

// The Tailwind config is named by its path, so builds started from any folder find it.
export default {
  plugins: {
    tailwindcss: { config: fileURLToPath(new URL("./tailwind.config.ts", import.meta.url)) },
    autoprefixer: {},
  },
};
