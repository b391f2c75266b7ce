import { isRecord } from "../../api/json";

export interface SpecItem {
  name: string;
  rel_path: string;
  path: string;
}

const text = (value: unknown) => (typeof value === "string" ? value : "");

/** A spec item of an answer, or null when it has no path to read. */
export function specItemOf(value: unknown): SpecItem | null {
  if (!isRecord(value) || text(value.path) === "") return null;
  return { name: text(value.name), rel_path: text(value.rel_path), path: text(value.path) };
}

export const specItemsOf = (value: unknown): SpecItem[] =>
  Array.isArray(value) ? value.map(specItemOf).filter((item): item is SpecItem => item !== null) : [];
