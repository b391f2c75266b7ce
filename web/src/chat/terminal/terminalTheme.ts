// The terminal's settings and its colours, taken from the page's style variables.

import type { ITerminalOptions, ITheme } from "@xterm/xterm";

export const TERMINAL_FONT_SIZE = 13;
export const LOADED_FONT = "JetBrains Mono";
/** Lines kept above the screen: about 12 MB at 200 columns, whatever a program prints. */
export const SCROLLBACK_LINES = 5000;

export const TERMINAL_OPTIONS: ITerminalOptions = {
  cursorBlink: true,
  fontSize: TERMINAL_FONT_SIZE,
  fontFamily: '"SF Mono", Menlo, "JetBrains Mono", Monaco, Consolas, monospace',
  fontWeight: "normal",
  fontWeightBold: "normal",
  minimumContrastRatio: 4.5,
  scrollback: SCROLLBACK_LINES,
};

type ThemeKey = keyof ITheme;

// Each colour: its style variable (or none) and the value when the variable is not set.
const COLOURS: ReadonlyArray<[ThemeKey[], string | null, string]> = [
  [["background", "cursorAccent"], "--bg", "#FAFAF7"],
  [["foreground", "black"], "--ink", "#161513"],
  [["cursor"], "--accent", "oklch(0.62 0.13 38)"],
  [["selectionBackground"], "--accent-soft", "oklch(0.95 0.025 38)"],
  [["brightBlack"], "--ink-3", "#6B6862"],
  [["red", "brightRed"], "--err", "oklch(0.58 0.16 25)"],
  [["green", "brightGreen"], "--ok", "oklch(0.62 0.13 150)"],
  [["yellow", "brightYellow"], "--warn", "oklch(0.7 0.13 75)"],
  [["blue", "brightBlue"], "--blue", "#2563eb"],
  [["white"], "--ink-5", "#C4C1B9"],
  [["brightWhite"], "--bg-elev", "#FFFFFF"],
  [["magenta"], null, "oklch(0.55 0.11 320)"],
  [["brightMagenta"], null, "oklch(0.6 0.11 320)"],
  [["cyan"], null, "oklch(0.58 0.09 200)"],
  [["brightCyan"], null, "oklch(0.63 0.09 200)"],
];

/** The terminal colours; `variable` reads a style variable ("" when not set). */
export function terminalTheme(variable: (name: string) => string): ITheme {
  const theme: Record<string, string> = {};
  for (const [keys, name, fallback] of COLOURS) {
    const value = (name ? variable(name).trim() : "") || fallback;
    for (const key of keys) theme[key] = value;
  }
  return theme as ITheme;
}

export const pageTheme = (): ITheme => {
  const style = getComputedStyle(document.documentElement);
  return terminalTheme((name) => style.getPropertyValue(name));
};
