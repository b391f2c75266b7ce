import { describe, expect, it } from "vitest";
import { isFreeModel } from "./FreeTag";

describe("isFreeModel", () => {
  it.each<[string, boolean]>([
    ["deepseek/deepseek-r1:free", true],
    ["qwen:free-tier", true],
    ["gpt-4o", false],
    ["free", false],
    ["model:FREE", false],
  ])("%s is %s", (id, expected) => {
    expect(isFreeModel(id)).toBe(expected);
  });
});
