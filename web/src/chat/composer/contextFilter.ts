// How the picker finds skills and SOPs, and the hint of a missing requirement.

import type { ContextItem } from "../model/contextItem";

export interface ContextGroups {
  skills: ContextItem[];
  sops: ContextItem[];
}

/** The items matching the query on title, name, type or description; skills, then SOPs. */
export function filterContextItems(items: readonly ContextItem[], query: string): ContextGroups {
  const needle = query.trim().toLowerCase();
  const matching = items.filter((item) =>
    needle === "" ? true : [item.title, item.name, item.type, item.description].some((field) => field.toLowerCase().includes(needle)),
  );
  return { skills: matching.filter((item) => item.type === "skill"), sops: matching.filter((item) => item.type === "sop") };
}

export const missingTitle = (missing: readonly string[]) => `缺少: ${missing.join(", ")}`;
