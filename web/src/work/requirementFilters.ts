// The project page's filters over its requirements.
import type { WorkRequirement } from "../stores/workStore";

export interface RequirementFilters {
  search: string;
  kind: string;
  status: string;
  rating: string;
}

export const NO_FILTERS: RequirementFilters = { search: "", kind: "", status: "", rating: "" };

export const isFiltering = (filters: RequirementFilters) =>
  filters.search !== "" || filters.kind !== "" || filters.status !== "" || filters.rating !== "";

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** "done" stands for both finished statuses. */
const statusMatches = (wanted: string, status: string) =>
  wanted === "" || (wanted === "done" ? status === "done" || status === "completed" : status === wanted);

/** The requirements every set filter lets through, in their order. */
export function filterRequirements(requirements: readonly WorkRequirement[], filters: RequirementFilters): WorkRequirement[] {
  const needle = filters.search.trim().toLowerCase();
  return requirements.filter(
    (r) =>
      (needle === "" || text(r.title).toLowerCase().includes(needle) || text(r.description).toLowerCase().includes(needle)) &&
      (filters.kind === "" || (r.kind ?? "simple") === filters.kind) &&
      statusMatches(filters.status, text(r.status)) &&
      (filters.rating === "" || text(r.rating) === filters.rating),
  );
}
