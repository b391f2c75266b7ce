import { describe, expect, it } from "vitest";
import { providerBrand, providerLetter } from "./providerBrand";

describe("providerBrand", () => {
  it.each([
    ["codex", "My Ollama", "codex"],
    ["deepseek", undefined, "deepseek"],
    ["custom-1", "OpenAI compatible", "codex"],
    ["custom-2", "Spark Max", "volcengine"],
    ["custom-3", "小米大模型", "mimo"],
    ["custom-4", "Moonshot", "kimi"],
    ["custom-5", "豆包 Pro", "doubao"],
    ["custom-6", "api.x.ai", "grok"],
    ["custom-7", "智谱", "glm"],
    ["custom-8", "My Ollama", null],
    ["custom-9", undefined, null],
    ["toString", undefined, null],
    ["", undefined, null],
  ])("id %j with name %j is %j", (id, name, brand) => {
    expect(providerBrand(id, name)).toBe(brand);
  });

  it("checks the hints in order: a name with both mimo and deepseek is mimo", () => {
    expect(providerBrand("x", "DeepSeek via MiMo")).toBe("mimo");
  });
});

describe("providerLetter", () => {
  it.each([
    ["ollama", "My Ollama", "M"],
    ["ollama", "  local  ", "L"],
    ["ollama", undefined, "O"],
    ["ollama", "   ", "O"],
    ["", undefined, "?"],
    ["", "", "?"],
    ["x", "通义", "通"],
  ])("id %j with name %j shows %j", (id, name, letter) => {
    expect(providerLetter(id, name)).toBe(letter);
  });
});
