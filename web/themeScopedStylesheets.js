// A PostCSS plugin that confines package stylesheets to a theme: every rule of a listed
// file applies only under the given root selector, so a light and a dark stylesheet of
// the same classes can both be loaded.

/** @param {Record<string, string>} scopes the end of a stylesheet's path, and the selector it applies under */
export function themeScopedStylesheets(scopes) {
  return {
    postcssPlugin: "theme-scoped-stylesheets",
    Once(root) {
      const file = root.source?.input.file ?? "";
      const scope = Object.entries(scopes).find(([path]) => file.endsWith(path))?.[1];
      if (!scope) return;
      root.walkRules((rule) => {
        if (rule.parent?.type === "atrule" && /keyframes$/.test(rule.parent.name)) return;
        rule.selectors = rule.selectors.map((selector) => `${scope} ${selector}`);
      });
    },
  };
}
themeScopedStylesheets.postcss = true;
