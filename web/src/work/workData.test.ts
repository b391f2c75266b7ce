import { describe, expect, it } from "vitest";
import { availableRuntimes, backendOptions } from "./backendOptions";
import { catalogueOf, choiceOfOptionValue, defaultChoice, modelOptions } from "./modelCatalogue";

const catalogue = catalogueOf([
  { id: "off", name: "关闭的", enabled: false, models: ["x"] },
  { id: "empty", name: "没有模型", enabled: true, models: [] },
  { id: "a", name: "A", enabled: true, active: false, current_model: "a-2", models: ["a-1", "a-2"] },
  { id: "b", name: "B", enabled: true, active: true, current_model: "gone", models: ["b-1"] },
]);

describe("model catalogue", () => {
  it("keeps enabled providers with models; option values are the JSON of the pair", () => {
    expect(catalogue.map((p) => p.id)).toEqual(["a", "b"]);
    expect(modelOptions(catalogue)[1]).toEqual({ value: '["a","a-2"]', label: "a-2", group: "A" });
    expect(choiceOfOptionValue('["a","a-2"]')).toEqual({ providerId: "a", model: "a-2" });
    expect(choiceOfOptionValue("a-2")).toBeNull();
    expect(catalogueOf("unreadable")).toEqual([]);
  });

  it.each([
    ["an offered choice stays", { providerId: "a", model: "a-1" }, { providerId: "a", model: "a-1" }],
    ["nothing chosen: the active provider, its first model when its current one is gone", { providerId: "", model: "" }, { providerId: "b", model: "b-1" }],
    ["a model the provider lacks", { providerId: "a", model: "zz" }, { providerId: "b", model: "b-1" }],
  ])("%s", (_name, choice, chosen) => expect(defaultChoice(catalogue, choice)).toEqual(chosen));

  it("without an active provider the first one with its current model", () => {
    expect(defaultChoice(catalogue.slice(0, 1), { providerId: "", model: "" })).toEqual({ providerId: "a", model: "a-2" });
    expect(defaultChoice([], { providerId: "", model: "" })).toEqual({ providerId: "", model: "" });
  });
});

describe("back-end availability", () => {
  it.each([
    ["enabled and installed", [{ id: "korvel", enabled: true, local: { installed: true } }], ["Korvel CLI", "Codex（未安装）", "Claude Code（未安装）"]],
    ["disabled", [{ id: "korvel", enabled: false, local: { installed: true } }], ["Korvel CLI（未安装）", "Codex（未安装）", "Claude Code（未安装）"]],
    ["a failed scan", null, ["Korvel CLI（未安装）", "Codex（未安装）", "Claude Code（未安装）"]],
  ])("%s", (_name, answer, labels) => {
    const options = backendOptions(availableRuntimes(answer));
    expect(options.map((o) => o.label)).toEqual(labels);
    expect(options.map((o) => o.disabled)).toEqual(labels.map((l) => l.endsWith("（未安装）")));
  });
});
