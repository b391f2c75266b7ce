import { fileURLToPath } from "node:url";
import autoprefixer from "autoprefixer";
import tailwindcss from "tailwindcss";
import { themeScopedStylesheets } from "./themeScopedStylesheets.js";

// The Tailwind config is named by its path, so builds started from any folder find it.
// Code highlighting ships one stylesheet per theme; each is kept to its own theme, with the
// specificity it has (our own code viewer's colours still override it).
export default {
  plugins: [
    tailwindcss({ config: fileURLToPath(new URL("./tailwind.config.ts", import.meta.url)) }),
    autoprefixer(),
    themeScopedStylesheets({
      "highlight.js/styles/github.css": ':where(:root:not([data-theme="dark"]))',
      "highlight.js/styles/github-dark.css": ':where(:root[data-theme="dark"])',
    }),
  ],
};
