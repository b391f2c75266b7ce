import { describe, expect, it } from "vitest";
import { readStartupSettings } from "./serverSettings";

const items = (...pairs: Array<[string, unknown]>) => ({ items: pairs.map(([key, value]) => ({ key, value })) });

describe("readStartupSettings", () => {
  it.each([
    [items(["CHAT_FONT_SIZE", "16"], ["UI_SCALE", "125"]), { chatFontSize: 16, uiScale: 125 }],
    [items(["CHAT_FONT_SIZE", 15], ["UI_SCALE", 110]), { chatFontSize: 15, uiScale: 110 }],
    [items(["CHAT_FONT_SIZE", ""], ["UI_SCALE", null]), { chatFontSize: undefined, uiScale: undefined }],
    [items(["CHAT_FONT_SIZE", "abc"]), { chatFontSize: NaN, uiScale: undefined }],
    [items(["OTHER", "1"]), { chatFontSize: undefined, uiScale: undefined }],
    [{}, { chatFontSize: undefined, uiScale: undefined }],
    [{ items: "nope" }, { chatFontSize: undefined, uiScale: undefined }],
    [null, { chatFontSize: undefined, uiScale: undefined }],
    [items(["VISUALIZATION_SCRIPT_ORIGINS", "https://cdn.example.com"]), { visualizationScriptOrigins: "https://cdn.example.com" }],
    [items(["VISUALIZATION_SCRIPT_ORIGINS", "  "]), { visualizationScriptOrigins: undefined }],
  ])("%j reads as %j", (body, expected) => {
    expect(readStartupSettings(body)).toEqual(expected);
  });
});
