// What kind of line a step is drawn as: its icon, verb and target follow from it.

import type { StepItem } from "../model/displayItems";

export type LineKind =
  | "think"
  | "compact"
  | "goal"
  | "skill"
  | "sop"
  | "read"
  | "edit"
  | "write"
  | "exec"
  | "explore"
  | "search"
  | "memory"
  | "browser"
  | "mcp"
  | "todo"
  | "import"
  | "tool"
  | "generic";

/** Tools whose line shows the tool name and its parameters instead of a verb and a target. */
export const SEARCH_LIKE_TOOLS: ReadonlySet<string> = new Set(["grep", "glob", "list_dir", "web_search", "memory_search"]);

export const isSearchLike = (name: string) => SEARCH_LIKE_TOOLS.has(name);

const FIXED_KINDS: Readonly<Record<string, LineKind>> = {
  file_edit: "edit",
  file_write: "write",
  code_run: "exec",
  list_dir: "explore",
  grep: "search",
  glob: "search",
  memory_search: "search",
  long_term_save: "memory",
  browser_action: "browser",
  web_search: "browser",
  x_search: "browser",
  todo_write: "todo",
  skill_import: "import",
  sop_save: "import",
  tool_describe: "tool",
};

/** The path's segments, lower-cased, with "\" read as "/". */
export function pathSegments(path: string): string[] {
  return path.replace(/\\/g, "/").toLowerCase().split("/").filter((segment) => segment !== "");
}

/** "skill" or "sop" for a read of a skill or SOP document, else "read". */
export function readKind(path: string): LineKind {
  const segments = pathSegments(path);
  if (segments.slice(0, -1).includes("skills") || segments.at(-1) === "skill.md") return "skill";
  if (segments.slice(0, -1).includes("sops")) return "sop";
  return "read";
}

export function lineKindOf(item: Pick<StepItem, "kind" | "name" | "args">): LineKind {
  if (item.kind === "reasoning") return "think";
  if (item.kind === "compacting") return "compact";
  if (item.kind === "goal") return "goal";
  const { name } = item;
  if (name === "file_read") return readKind(typeof item.args.path === "string" ? item.args.path : "");
  const fixed = FIXED_KINDS[name];
  if (fixed) return fixed;
  if (name.startsWith("memory")) return "memory";
  if (name.startsWith("mcp_")) return "mcp";
  return "generic";
}
