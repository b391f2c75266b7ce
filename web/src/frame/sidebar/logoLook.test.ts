import { describe, expect, it } from "vitest";
import { logoSettings, logoSource, stickerPlacement } from "./logoLook";

const theme = (values: Record<string, string>) => (name: string) => values[name] ?? "";

describe("logoSource", () => {
  it.each([
    ["the theme's colours", { "--ink-2": " #C6C3BC", "--ink": "#E9E7E2", "--accent": "oklch(.71 .115 40)" }, ["#C6C3BC", "#E9E7E2", "oklch(.71 .115 40)"]],
    ["the fallbacks when unset", {}, ["#3B3934", "#161513", "#c45a2c"]],
  ])("colours the three runs with %s", (_, values, colours) => {
    const runs = logoSource(theme(values)).richText.blocks[0]!.runs;
    expect(runs.map((run) => run.text).join("")).toBe("Korvel");
    expect(runs.map((run) => run.color)).toEqual(colours);
    expect(runs.map((run) => [run.fontSize, run.fontWeight])).toEqual([[32, 500], [32, 900], [32, 900]]);
  });
});

describe("logoSettings", () => {
  const read = theme({ "--bg-elev": "#242320", "--bg-sunk": "#141311" });
  it.each([
    [false, { outline: "#FFFEFB", shadow: 0.18, gloss: 0.55, roughness: 0.35 }],
    [true, { outline: "#242320", shadow: 0.45, gloss: 0.45, roughness: 0.45 }],
  ])("dark %s", (dark, look) => {
    const settings = logoSettings(read, dark);
    expect({ outline: settings.outline.color, shadow: settings.shadow.opacity, gloss: settings.back.gloss, roughness: settings.back.roughness }).toEqual(look);
    expect(settings.back.color).toBe("#141311");
    expect(settings).toMatchObject({ tilt: 0, wind: 0.2, quality: "medium", sound: { enabled: true, volume: 0.28 } });
  });
});

it("places the 480 × 300 element centred in the slot at 2.85 times the fitting scale, 52 scaled px to the left", () => {
  const { scale, left, top } = stickerPlacement();
  expect(scale).toBeCloseTo(0.342, 6);
  expect(left).toBeCloseTo((148 - 480 * 0.342) / 2 - 52 * 0.342, 6);
  expect(top).toBeCloseTo((36 - 300 * 0.342) / 2, 6);
});
