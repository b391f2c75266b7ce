// Syntax colouring of diff lines, loaded the first time a diff is shown: only the
// grammars of the languages a diff can have, and a light and a dark theme.

import type { HighlighterCore, ThemedToken } from "shiki/core";

export type DiffTheme = "github-light" | "github-dark";

const LANGUAGES: Readonly<Record<string, () => Promise<unknown>>> = {
  typescript: () => import("shiki/langs/typescript.mjs"),
  tsx: () => import("shiki/langs/tsx.mjs"),
  javascript: () => import("shiki/langs/javascript.mjs"),
  jsx: () => import("shiki/langs/jsx.mjs"),
  python: () => import("shiki/langs/python.mjs"),
  rust: () => import("shiki/langs/rust.mjs"),
  go: () => import("shiki/langs/go.mjs"),
  markdown: () => import("shiki/langs/markdown.mjs"),
  json: () => import("shiki/langs/json.mjs"),
  css: () => import("shiki/langs/css.mjs"),
  html: () => import("shiki/langs/html.mjs"),
  yaml: () => import("shiki/langs/yaml.mjs"),
};

let highlighter: Promise<HighlighterCore> | null = null;
const languages = new Map<string, Promise<boolean>>();

function loadHighlighter(): Promise<HighlighterCore> {
  highlighter ??= (async () => {
    const [{ createHighlighterCore }, { createJavaScriptRegexEngine }] = await Promise.all([
      import("shiki/core"),
      import("shiki/engine/javascript"),
    ]);
    return createHighlighterCore({
      themes: [import("shiki/themes/github-light.mjs"), import("shiki/themes/github-dark.mjs")],
      langs: [],
      engine: createJavaScriptRegexEngine({ forgiving: true }),
    });
  })();
  return highlighter;
}

function loadLanguage(core: HighlighterCore, language: string): Promise<boolean> {
  let loaded = languages.get(language);
  if (!loaded) {
    const load = LANGUAGES[language];
    loaded = load
      ? load().then(
          async (module) => {
            await core.loadLanguage((module as { default: Parameters<HighlighterCore["loadLanguage"]>[0] }).default);
            return true;
          },
          () => false,
        )
      : Promise.resolve(false);
    languages.set(language, loaded);
  }
  return loaded;
}

/** The coloured tokens of each line, or null for a language without colouring. */
export async function highlightLines(lines: readonly string[], language: string, theme: DiffTheme): Promise<ThemedToken[][] | null> {
  if (!(language in LANGUAGES)) return null;
  const core = await loadHighlighter();
  if (!(await loadLanguage(core, language))) return null;
  return core.codeToTokens(lines.join("\n"), { lang: language, theme }).tokens;
}
