import { expect, it } from "vitest";
import { filterRequirements, NO_FILTERS } from "./requirementFilters";

const rows = [
  { id: "1", title: "登录页 Refactor", description: "", kind: "simple", status: "done", rating: "high" },
  { id: "2", title: "文档", description: "写 API 说明", kind: "simple", status: "completed", rating: "low" },
  { id: "3", title: "审查", description: "", kind: "agent", status: "todo", rating: "high" },
];

it.each([
  ["nothing set", {}, ["1", "2", "3"]],
  ["search in titles, trimmed and lower-cased", { search: "  refactor " }, ["1"]],
  ["search in descriptions", { search: "api" }, ["2"]],
  ["已完成 holds done and completed", { status: "done" }, ["1", "2"]],
  ["type", { kind: "simple" }, ["1", "2"]],
  ["every condition at once", { status: "done", rating: "high" }, ["1"]],
])("%s", (_name, set, ids) => {
  expect(filterRequirements(rows, { ...NO_FILTERS, ...set }).map((r) => r.id)).toEqual(ids);
});
