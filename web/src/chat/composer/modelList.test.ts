import { describe, expect, it } from "vitest";
import type { ModelGroup } from "../../stores/appStore";
import { modelList, modelName, showMoreModelsText } from "./modelList";

const groups: ModelGroup[] = [
  { provider: "openrouter", name: "OpenRouter", models: [{ id: "deepseek/r1:free", name: "DeepSeek R1" }, { id: "gpt-4o" }] },
  { provider: "local", models: [{ id: "qwen2.5" }, { id: "llama3", name: "Llama 3" }] },
];

const ids = (query: string, limit = 80) => modelList(groups, query, limit).groups.map((g) => [g.group.provider, g.models.map((m) => m.id)]);

describe("modelList", () => {
  it.each<[string, unknown[]]>([
    ["", [["openrouter", ["deepseek/r1:free", "gpt-4o"]], ["local", ["qwen2.5", "llama3"]]]],
    ["deepseek", [["openrouter", ["deepseek/r1:free"]]]],
    ["LLAMA", [["local", ["llama3"]]]],
    ["openrouter", [["openrouter", ["deepseek/r1:free", "gpt-4o"]]]],
    ["local", [["local", ["qwen2.5", "llama3"]]]],
    ["  4O ", [["openrouter", ["gpt-4o"]]]],
    ["nothing", []],
  ])("query %j", (query, expected) => {
    expect(ids(query)).toEqual(expected);
  });

  it("shows models up to the limit and counts the rest", () => {
    const many: ModelGroup[] = [
      { provider: "a", models: Array.from({ length: 50 }, (_, i) => ({ id: `a${i}` })) },
      { provider: "b", models: Array.from({ length: 50 }, (_, i) => ({ id: `b${i}` })) },
    ];
    const first = modelList(many, "", 80);
    expect(first.groups.map((g) => g.models.length)).toEqual([50, 30]);
    expect(first.rest).toBe(20);
    expect(showMoreModelsText(first.rest)).toBe("显示更多（剩余 20）");
    expect(modelList(many, "", 160).rest).toBe(0);
  });

  it("names a model by its name, else its id", () => {
    expect(modelName({ id: "x", name: "X" })).toBe("X");
    expect(modelName({ id: "x" })).toBe("x");
  });
});
