// What a step's line names after its verb: a file, a command, a query, a skill.

import type { StepItem } from "../model/displayItems";
import { anyArg, baseName, collapseSpace, listText, textArg } from "./argValues";
import { documentTitle } from "./documentTitle";
import { pathSegments, type LineKind } from "./lineKind";

export interface LineTarget {
  text: string;
  title: string;
  mono: boolean;
}

const EXEC_TARGET_CHARS = 56;
const EXEC_TITLE_CHARS = 200;

type TargetItem = Pick<StepItem, "name" | "args" | "output">;

const plain = (text: string, title = text): LineTarget => ({ text, title, mono: false });
const mono = (text: string, title = text): LineTarget => ({ text, title, mono: true });

const withoutMd = (name: string) => name.replace(/\.md$/i, "");

/** The segment after the folder `folder` in the path, as written; "" when there is none. */
function segmentAfter(path: string, folder: string): string {
  const written = path.replace(/\\/g, "/").split("/").filter((segment) => segment !== "");
  const index = pathSegments(path).indexOf(folder);
  return index >= 0 && index + 1 < written.length ? (written[index + 1] ?? "") : "";
}

function skillName(path: string): string {
  const folder = withoutMd(segmentAfter(path, "skills"));
  if (folder) return folder;
  const base = withoutMd(baseName(path));
  return base && base.toLowerCase() !== "skill" ? base : "skill";
}

function sopName(path: string): string {
  return withoutMd(segmentAfter(path, "sops")) || withoutMd(baseName(path)) || "sop";
}

function documentTarget(item: TargetItem, suffix: string, fallback: (path: string) => string): LineTarget | null {
  const path = textArg(item.args, "path");
  if (!path) return null;
  return plain(`${documentTitle(item.output) || fallback(path)}${suffix}`, path);
}

function execTarget(args: StepItem["args"]): LineTarget {
  const code = textArg(args, "code");
  const firstLine = code.split("\n").find((line) => line.trim() !== "")?.trim() ?? "";
  const title = code.slice(0, EXEC_TITLE_CHARS);
  if (firstLine) return mono(firstLine.slice(0, EXEC_TARGET_CHARS), title);
  return plain(textArg(args, "language", "lang") || "命令", title);
}

function exploreTarget(args: StepItem["args"]): LineTarget {
  const path = textArg(args, "path", "dir");
  if (!path || path === ".") return plain("文件", path || ".");
  return plain(`${baseName(path) || path} 中的文件`, path);
}

function browserTarget(args: StepItem["args"]): LineTarget | null {
  const query = textArg(args, "query").trim();
  const base = query ? `“${query}”` : textArg(args, "action", "type", "url");
  const count = typeof args.source_count === "number" ? args.source_count : 0;
  const text = count > 0 ? `${base} · ${count} 个来源` : base;
  return text ? plain(text) : null;
}

function joined(...parts: string[]): string {
  return parts.filter((part) => part !== "").join(" / ");
}

/** The target of a line of the given kind; null when the line names nothing. */
export function lineTarget(kind: LineKind, item: TargetItem): LineTarget | null {
  const { args } = item;
  switch (kind) {
    case "skill":
      return documentTarget(item, " 技能", skillName);
    case "sop":
      return documentTarget(item, " SOP", sopName);
    case "edit":
    case "write":
    case "read": {
      const path = textArg(args, "path");
      return path ? mono(baseName(path) || path, path) : null;
    }
    case "exec":
      return execTarget(args);
    case "explore":
      return exploreTarget(args);
    case "browser":
      return browserTarget(args);
    case "mcp": {
      const text = joined(textArg(args, "server", "server_id"), textArg(args, "tool", "name"));
      return text ? plain(text) : null;
    }
    case "search": {
      const query = textArg(args, "query", "q");
      return query ? plain(collapseSpace(query)) : null;
    }
    case "memory": {
      const name = textArg(args, "name");
      return name ? plain(name) : null;
    }
    case "import": {
      const url = textArg(args, "url");
      if (url) return mono(url);
      const name = textArg(args, "name", "title");
      return name ? plain(name) : null;
    }
    case "tool": {
      const text = listText(anyArg(args, "tools", "names", "name"));
      return text ? plain(text) : null;
    }
    case "todo":
      return Array.isArray(args.todos) ? plain(`${args.todos.length} 项`) : null;
    case "goal":
      return item.output ? plain(item.output) : null;
    default:
      return null;
  }
}
