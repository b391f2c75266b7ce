import { describe, expect, it } from "vitest";
import { readTools, searchTools } from "./toolModel";

const answer = [
  {
    type: "function",
    function: {
      name: "read_text",
      description: "Reads a FILE from disk",
      parameters: { properties: { path: { type: "string", description: "where" }, limit: {} }, required: ["path"] },
    },
  },
  { function: { name: "now", description: "The time", parameters: {} } },
  { function: { description: "no name" } },
];

describe("readTools", () => {
  it("reads parameters in schema order with their required mark; no properties is no parameter", () => {
    const tools = readTools(answer);
    expect(tools.map((t) => t.name)).toEqual(["read_text", "now"]);
    expect(tools[0]!.parameters).toEqual([
      { name: "path", type: "string", description: "where", required: true },
      { name: "limit", type: undefined, description: undefined, required: false },
    ]);
    expect(tools[1]!.parameters).toEqual([]);
  });
});

describe("searchTools", () => {
  const tools = readTools(answer);
  it.each([
    ["", ["read_text", "now"]],
    ["  file ", ["read_text"]],
    ["NOW", ["now"]],
    ["zzz", []],
  ])("%j keeps %j", (search, names) => {
    expect(searchTools(tools, search).map((t) => t.name)).toEqual(names);
  });
});
