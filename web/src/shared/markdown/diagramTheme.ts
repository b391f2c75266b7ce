// The diagram renderer's colours, taken from the page's theme tokens: boxes on the raised surface
// with the page's ink, lines in its secondary ink, groups and notes on the sunken surface.

export interface DiagramTheme {
  theme: "base" | "default" | "dark";
  darkMode: boolean;
  themeVariables: Record<string, string>;
}

/** Renderer variable → the token whose colour it takes. */
const FROM_TOKENS: ReadonlyArray<readonly [string, string]> = [
  ["background", "--bg"],
  ["primaryColor", "--bg-elev"],
  ["mainBkg", "--bg-elev"],
  ["nodeBkg", "--bg-elev"],
  ["edgeLabelBackground", "--bg-elev"],
  ["primaryTextColor", "--ink"],
  ["nodeTextColor", "--ink"],
  ["textColor", "--ink"],
  ["titleColor", "--ink"],
  ["primaryBorderColor", "--border-strong"],
  ["nodeBorder", "--border-strong"],
  ["lineColor", "--ink-3"],
  ["arrowheadColor", "--ink-3"],
  ["secondaryColor", "--bg-sunk"],
  ["tertiaryColor", "--bg-sunk"],
  ["clusterBkg", "--bg-sunk"],
  ["clusterBorder", "--border"],
  ["noteBkgColor", "--bg-sunk"],
  ["noteTextColor", "--ink"],
  ["noteBorderColor", "--border"],
];

/** The renderer derives further shades from these, which it can only do from hex colours. */
const HEX = /^#[0-9a-f]{3,8}$/i;

/**
 * The tokens' colours when every one is a hex colour; else the renderer's own light or dark
 * theme, which at least matches the page's brightness.
 */
export function diagramTheme(token: (name: string) => string, dark: boolean): DiagramTheme {
  const themeVariables: Record<string, string> = {};
  for (const [variable, name] of FROM_TOKENS) {
    const value = token(name).trim();
    if (!HEX.test(value)) return { theme: dark ? "dark" : "default", darkMode: dark, themeVariables: {} };
    themeVariables[variable] = value;
  }
  return { theme: "base", darkMode: dark, themeVariables };
}
