import { describe, expect, it } from "vitest";
import { compactNumber, curlCommand, curlModel, isReady, orderedModels, pricesValid } from "./llmModel";

describe("isReady", () => {
  it.each([
    ["built-in with a key", { id: "qwen", has_key: true, model_count: 0, builtin: true }, true],
    ["built-in without a key, with models", { id: "qwen", has_key: false, model_count: 3, builtin: true }, false],
    ["custom without a key, with models", { id: "custom-1", has_key: false, model_count: 1, builtin: false }, true],
    ["custom without a key or models", { id: "custom-1", has_key: false, model_count: 0, builtin: false }, false],
    ["account with models", { id: "claude", has_key: false, model_count: 2, builtin: true }, true],
    ["account without models", { id: "grok", has_key: false, model_count: 0, builtin: true }, false],
  ])("%s: %s", (_, provider, ready) => {
    expect(isReady(provider)).toBe(ready);
  });
});

it.each([
  [999, "999"],
  [1000, "1k"],
  [1500, "2k"],
  [131072, "131k"],
  [1_000_000, "1M"],
  [1_250_000, "1.3M"],
  [2_000_000, "2M"],
])("compactNumber(%d) is %s", (value, text) => {
  expect(compactNumber(value)).toBe(text);
});

describe("orderedModels", () => {
  const models = ["a-1", "b-2", "cur", "a-3"];
  it.each([
    ["", ["cur", "a-1", "b-2", "a-3"]],
    ["A-", ["a-1", "a-3"]],
    [" cu ", ["cur"]],
  ])("search %j gives %j", (search, order) => {
    expect(orderedModels(models, "cur", search)).toEqual(order);
  });
});

it.each([
  [["", "0.5", "3", ".25"], true],
  [["1e-7"], false],
  [["-1"], false],
  [["1."], false],
  [["abc"], false],
])("prices %j valid: %s", (prices, valid) => {
  expect(pricesValid(prices)).toBe(valid);
});

describe("curlCommand", () => {
  const body = `'{"model":"m","messages":[{"role":"user","content":"Say hello in one sentence."}],"stream":false}'`;
  it("drops trailing slashes of the base and sends a bearer key", () => {
    expect(curlCommand("https://api.example/v1/", "sk-1", "m")).toBe(
      [
        "curl 'https://api.example/v1/chat/completions'",
        "-H 'Content-Type: application/json'",
        "-H 'Authorization: Bearer sk-1'",
        `-d ${body}`,
      ].join(" \\\n  "),
    );
  });

  it("uses the api-key header for Azure and quotes single quotes in the key", () => {
    expect(curlCommand("https://x.openai.AZURE.com/openai", "k'ey", "m")).toContain(`-H 'api-key: k'\\''ey'`);
  });

  it("has no key line without a key", () => {
    expect(curlCommand("http://127.0.0.1:11434/v1", "", "m")).not.toContain("Bearer");
  });

  it.each([
    ["cur", ["a"], "cur"],
    ["", ["a", "b"], "a"],
    ["", [], "MODEL_ID"],
  ])("names %j of %j as %s", (current, models, name) => {
    expect(curlModel(current, models)).toBe(name);
  });
});
