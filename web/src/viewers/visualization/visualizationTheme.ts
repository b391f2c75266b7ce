// The variables a streamed visualization document may style itself with, in the page's
// own ink, border, accent and font where the page defines them.

export type VisualizationTheme = "light" | "dark";

export interface PageStyle {
  ink?: string;
  border?: string;
  accent?: string;
  sans?: string;
}

const SYSTEM_SANS = '"Inter", "Noto Sans SC", -apple-system, BlinkMacSystemFont, "Segoe UI", "PingFang SC", "Microsoft YaHei", sans-serif';

const FIXED: Record<VisualizationTheme, Record<string, string>> = {
  light: {
    "--background": "#f7f5f0",
    "--card": "#fffdf9",
    "--viz-surface": "#fffdf9",
    "--muted-foreground": "#756e65",
    "--primary-foreground": "#fffaf5",
    "--viz-on-accent": "#fffaf5",
    "--destructive": "#b94f49",
    "--viz-series-4": "#b94f49",
    "--viz-surface-raised": "#f4f0e9",
    "--viz-series-2": "#47756a",
    "--viz-series-3": "#ad8134",
  },
  dark: {
    "--background": "#151310",
    "--card": "#1c1915",
    "--viz-surface": "#1c1915",
    "--muted-foreground": "#9d9388",
    "--primary-foreground": "#20150f",
    "--viz-on-accent": "#20150f",
    "--destructive": "#d97972",
    "--viz-series-4": "#d97972",
    "--viz-surface-raised": "#24201b",
    "--viz-series-2": "#73a497",
    "--viz-series-3": "#d1a85b",
  },
};

const FALLBACK: Record<VisualizationTheme, Required<Omit<PageStyle, "sans">>> = {
  light: { ink: "#28241f", border: "#ded8ce", accent: "#c45f3f" },
  dark: { ink: "#f1ece5", border: "#39332c", accent: "#e58a68" },
};

export function visualizationVariables(theme: VisualizationTheme, page: PageStyle): Record<string, string> {
  const ink = page.ink || FALLBACK[theme].ink;
  const accent = page.accent || FALLBACK[theme].accent;
  return {
    ...FIXED[theme],
    "--foreground": ink,
    "--primary": ink,
    "--border": page.border || FALLBACK[theme].border,
    "--accent": accent,
    "--ring": accent,
    "--viz-accent": accent,
    "--viz-series-1": accent,
    "--font-sans": page.sans || SYSTEM_SANS,
  };
}

export function visualizationStyle(theme: VisualizationTheme, page: PageStyle): string {
  const variables = Object.entries(visualizationVariables(theme, page))
    .map(([name, value]) => `${name}: ${value};`)
    .join(" ");
  return [
    `:root { color-scheme: ${theme}; ${variables} }`,
    "html, body { background: transparent; height: auto; overflow: visible; }",
    "body > :first-child { box-sizing: border-box; height: auto; max-height: none; overflow: visible; }",
  ].join("\n");
}

/** The page's own ink, border, accent and font, as its root element defines them. */
export function pageStyle(): PageStyle {
  const style = getComputedStyle(document.documentElement);
  const read = (name: string) => style.getPropertyValue(name).trim();
  return { ink: read("--ink"), border: read("--border"), accent: read("--accent"), sans: read("--sans") };
}
