import { describe, expect, it } from "vitest";
import { diagramTheme } from "./diagramTheme";

const DARK_TOKENS: Record<string, string> = {
  "--bg": "#1B1A17",
  "--bg-elev": " #242320",
  "--bg-sunk": "#141311",
  "--ink": "#E9E7E2",
  "--ink-3": "#94918A",
  "--border": "#2F2D29",
  "--border-strong": "#3E3C37",
};

describe("diagram colours", () => {
  it("boxes, text and lines take the tokens of the page's theme", () => {
    const { theme, darkMode, themeVariables } = diagramTheme((name) => DARK_TOKENS[name] ?? "", true);
    expect([theme, darkMode]).toEqual(["base", true]);
    expect(themeVariables).toMatchObject({
      background: "#1B1A17",
      primaryColor: "#242320",
      primaryTextColor: "#E9E7E2",
      lineColor: "#94918A",
      primaryBorderColor: "#3E3C37",
      clusterBkg: "#141311",
    });
  });

  it.each([
    ["a token is missing", "", true, "dark"],
    ["a token is not a hex colour", "oklch(.5 .1 40)", false, "default"],
  ] as const)("the renderer's own theme of the same brightness when %s", (_case, ink, dark, expected) => {
    const tokens: Record<string, string> = { ...DARK_TOKENS, "--ink": ink };
    expect(diagramTheme((name) => tokens[name] ?? "", dark)).toEqual({ theme: expected, darkMode: dark, themeVariables: {} });
  });
});
