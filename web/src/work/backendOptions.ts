// The selectable back ends with their availability from the runtime scan.
import { isRecord } from "../api/json";
import type { SelectOption } from "../shared/selectModel";
import { backendOf, SELECTABLE_BACKENDS } from "./labels";

/** The ids of runtimes that are enabled and installed; none when the scan failed. */
export function availableRuntimes(answer: unknown): Set<string> {
  if (!Array.isArray(answer)) return new Set();
  const ids = answer
    .filter((item) => isRecord(item) && item.enabled === true && isRecord(item.local) && item.local.installed === true)
    .map((item) => (item as { id: unknown }).id)
    .filter((id): id is string => typeof id === "string");
  return new Set(ids);
}

/** The three selectable back ends; a missing or disabled one is marked "（未安装）" and cannot be chosen. */
export function backendOptions(available: ReadonlySet<string>): SelectOption[] {
  return SELECTABLE_BACKENDS.map((id) => {
    const usable = available.has(id);
    return { value: id, label: usable ? backendOf(id).label : `${backendOf(id).label}（未安装）`, disabled: !usable };
  });
}
