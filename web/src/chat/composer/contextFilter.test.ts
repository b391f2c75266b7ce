import { describe, expect, it } from "vitest";
import { contextItemsOf, contextTitle, type ContextItem } from "../model/contextItem";
import { filterContextItems, missingTitle } from "./contextFilter";

const items: ContextItem[] = contextItemsOf([
  { type: "sop", name: "release", title: "发版流程", description: "每次发版前的检查", path: "/s/release.md", missing: [] },
  { type: "skill", name: "pdf", title: "  ", description: "读写 PDF", path: "/k/pdf/SKILL.md", missing: ["python3", 7] },
  { type: "skill", name: "xlsx", title: "表格助手", description: "Excel", path: "/k/xlsx/SKILL.md" },
  { type: "other", name: "x" },
  { type: "skill", name: "" },
  null,
]);

const names = (query: string) => {
  const groups = filterContextItems(items, query);
  return [groups.skills.map((item) => item.name), groups.sops.map((item) => item.name)];
};

describe("context items", () => {
  it("keeps well-formed skill and SOP records", () => {
    expect(items.map((item) => item.name)).toEqual(["release", "pdf", "xlsx"]);
    expect(items[1]?.missing).toEqual(["python3"]);
    expect(items[2]?.missing).toEqual([]);
  });

  it.each<[string, string[][]]>([
    ["", [["pdf", "xlsx"], ["release"]]],
    ["PDF", [["pdf"], []]],
    ["sop", [[], ["release"]]],
    ["发版", [[], ["release"]]],
    ["excel", [["xlsx"], []]],
    ["zzz", [[], []]],
  ])("query %j", (query, expected) => {
    expect(names(query)).toEqual(expected);
  });

  it("titles an item by its trimmed title, else its name", () => {
    expect(items.map(contextTitle)).toEqual(["发版流程", "pdf", "表格助手"]);
    expect(missingTitle(["python3", "node"])).toBe("缺少: python3, node");
  });
});
