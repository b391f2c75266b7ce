// What the drop-down choice shows: tooltip, group chips, filtered rows, paging texts.
import type { ReactNode } from "react";

export interface SelectOption {
  value: string;
  label: string;
  group?: string;
  icon?: ReactNode;
  disabled?: boolean;
}

export type SelectRow =
  | { kind: "heading"; group: string }
  | { kind: "option"; option: SelectOption };

export function findOption(options: readonly SelectOption[], value: string): SelectOption | undefined {
  return options.find((option) => option.value === value);
}

/** "{group} · {label}" for a grouped option, the label alone, or the placeholder without a choice. */
export function optionTooltip(option: SelectOption | undefined, placeholder: string): string {
  if (!option) return placeholder;
  return option.group ? `${option.group} · ${option.label}` : option.label;
}

/** Distinct groups in the order of their first option. */
export function groupsInOrder(options: readonly SelectOption[]): string[] {
  const groups: string[] = [];
  for (const { group } of options) {
    if (group !== undefined && !groups.includes(group)) groups.push(group);
  }
  return groups;
}

/** The group filter a menu opens with: the chosen option's group, unless searching across groups. */
export function openingGroupFilter(chosen: SelectOption | undefined, searchAcrossGroups: boolean): string | null {
  return searchAcrossGroups ? null : (chosen?.group ?? null);
}

/** Options of the filter's group whose "{label} {value} {group}" contains the search text, ignoring case. */
export function matchingOptions(
  options: readonly SelectOption[],
  groupFilter: string | null,
  search: string,
): SelectOption[] {
  const needle = search.trim().toLowerCase();
  return options.filter(
    (option) =>
      (groupFilter === null || option.group === groupFilter) &&
      `${option.label} ${option.value} ${option.group ?? ""}`.toLowerCase().includes(needle),
  );
}

/** Rows with a group heading before each option whose group differs from the one shown before it. */
export function rowsWithHeadings(shown: readonly SelectOption[], withHeadings: boolean): SelectRow[] {
  const rows: SelectRow[] = [];
  let previousGroup: string | undefined;
  for (const option of shown) {
    if (withHeadings && option.group !== undefined && option.group !== previousGroup) {
      rows.push({ kind: "heading", group: option.group });
    }
    previousGroup = option.group;
    rows.push({ kind: "option", option });
  }
  return rows;
}

export function noMatchText(groupFilter: string | null): string {
  return groupFilter === null ? "无匹配项" : `「${groupFilter}」中无匹配，可换类型或搜全部`;
}

export function showMoreText(remaining: number): string {
  return `显示更多（剩余 ${remaining}）`;
}

/** Whether a key press types one printable character (no Meta, Control or Alt held). */
export function isPrintableKey(event: { key: string; metaKey: boolean; ctrlKey: boolean; altKey: boolean }): boolean {
  return [...event.key].length === 1 && !event.metaKey && !event.ctrlKey && !event.altKey;
}
