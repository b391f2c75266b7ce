// The parameter chips of search-like tools: key and compact JSON value.

import { anyArg, collapseSpace, cut, isEmptyValue, type Args } from "./argValues";

export interface ParamChip {
  key: string;
  value: string;
  title: string;
}

const CHIP_VALUE_CHARS = 72;

const WEB_SEARCH_KEYS = [
  "type",
  "query",
  "num_results",
  "allowed_domains",
  "excluded_domains",
  "allowed_x_handles",
  "excluded_x_handles",
  "from_date",
  "to_date",
  "sources",
] as const;

const CHIP_KEYS: Readonly<Record<string, readonly string[]>> = {
  list_dir: ["path", "depth", "show_hidden"],
  grep: ["pattern", "path", "include"],
  glob: ["pattern", "path"],
  web_search: WEB_SEARCH_KEYS,
  memory_search: ["query"],
};

function chipValue(name: string, key: string, args: Args): unknown {
  if (key === "query") return anyArg(args, "query", "q");
  if (key === "path" && name === "list_dir") return isEmptyValue(args.path) ? "." : args.path;
  if (key === "sources") return Array.isArray(args.sources) ? args.sources.length : args.source_count;
  return args[key];
}

/** The chips of a search-like tool; empty values are left out. */
export function paramChips(name: string, args: Args): ParamChip[] {
  const chips: ParamChip[] = [];
  for (const key of CHIP_KEYS[name] ?? []) {
    const value = chipValue(name, key, args);
    if (isEmptyValue(value)) continue;
    const json = JSON.stringify(value) ?? String(value);
    chips.push({ key, value: cut(collapseSpace(json), CHIP_VALUE_CHARS), title: `${key}=${json}` });
  }
  return chips;
}
