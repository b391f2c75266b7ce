import { describe, expect, it } from "vitest";
import type { CatalogueProvider } from "../modelCatalogue";
import { agentsOf, pageChoice } from "./agents";

const provider = (id: string, models: string[], fields: Partial<CatalogueProvider> = {}): CatalogueProvider => ({
  id,
  name: id,
  active: false,
  currentModel: "",
  models,
  ...fields,
});
const CATALOGUE = [provider("a", ["a1", "a2"]), provider("b", ["b1", "b2"], { active: true, currentModel: "b2" })];
const NONE = { providerId: "", model: "" };

describe("the page's model", () => {
  it.each([
    ["an offered choice stands", { providerId: "a", model: "a2" }, { id: "x", providerId: "b", model: "b1" }, true, { providerId: "a", model: "a2" }],
    ["simple: the active provider's current model", NONE, undefined, false, { providerId: "b", model: "b2" }],
    ["agent: its provider and model", NONE, { id: "x", providerId: "a", model: "a2" }, true, { providerId: "a", model: "a2" }],
    ["agent: a model its provider lacks gives the provider's first", NONE, { id: "x", providerId: "a", model: "zz" }, true, { providerId: "a", model: "a1" }],
    ["agent: a provider not in the catalogue chooses nothing", { providerId: "q", model: "q1" }, { id: "x", providerId: "q", model: "q1" }, true, NONE],
    ["agent not known yet: the choice stays", { providerId: "q", model: "q1" }, undefined, true, { providerId: "q", model: "q1" }],
  ])("%s", (_name, choice, agent, isAgent, expected) => expect(pageChoice(CATALOGUE, choice, agent, isAgent)).toEqual(expected));

  it("reads agents with an id", () => {
    expect(agentsOf([{ id: "x", provider_id: "a", model: 3 }, { name: "no id" }, 7])).toEqual([{ id: "x", providerId: "a", model: "" }]);
    expect(agentsOf({ items: [] })).toEqual([]);
  });
});
