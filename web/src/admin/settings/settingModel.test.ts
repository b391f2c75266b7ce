import { describe, expect, it } from "vitest";
import { controlFor, groupSettings, isOn, readSettings, type Setting } from "./settingModel";

const setting = (key: string, type = "str"): Setting => ({ key, value: "", type });

describe("controlFor", () => {
  it.each([
    ["UI_SCALE", "int", "scale"],
    ["SHOW_REASONING", "bool", "switch"],
    ["MAX_TURNS", "int", "number"],
    ["CONTEXT_COMPACT_TOKEN_RATIO", "float", "number"],
    ["IMAGE_GEN_API_KEY", "str", "password"],
    ["LANGFUSE_SECRET_KEY", "str", "password"],
    ["github_token", "", "password"],
    ["LANGFUSE_HOST", "str", "text"],
    ["ODD_SETTING", "list", "text"],
  ])("%s of type %s is a %s", (key, type, control) => {
    expect(controlFor({ key, type })).toBe(control);
  });
});

describe("groupSettings", () => {
  it("keeps the fixed order, skips keys not sent and puts the rest under 其他 in server order", () => {
    const groups = groupSettings([
      setting("ZED"),
      setting("CHAT_FONT_SIZE"),
      setting("MAX_COMPACTIONS"),
      setting("ALPHA"),
      setting("MAX_TURNS"),
    ]);
    expect(groups.map((g) => [g.heading, g.settings.map((s) => s.key)])).toEqual([
      ["界面", ["CHAT_FONT_SIZE"]],
      ["Agent 参数", ["MAX_TURNS", "MAX_COMPACTIONS"]],
      ["其他", ["ZED", "ALPHA"]],
    ]);
  });

  it("shows no group for an empty list", () => {
    expect(groupSettings([])).toEqual([]);
  });
});

describe("readSettings", () => {
  it("reads values as texts and drops entries without a key", () => {
    expect(readSettings([{ key: "A", value: 3, type: "int", default: 5 }, { value: "x" }, null])).toEqual([
      { key: "A", value: "3", type: "int", description: undefined, default: "5" },
    ]);
  });

  it("refuses an answer that is not a list", () => {
    expect(() => readSettings({ items: 1 })).toThrow();
  });
});

it.each([
  ["true", true],
  ["1", true],
  ["false", false],
  ["", false],
])("the switch reads %j as %s", (value, on) => {
  expect(isOn(value)).toBe(on);
});
