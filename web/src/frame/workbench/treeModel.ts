// The file tree's rules that need no page: which folders lie between the root and
// a file, and which loaded entries a search shows.

export interface TreeEntry {
  name: string;
  path: string;
  is_dir: boolean;
}

/** The entries loaded so far, by folder path. */
export type LoadedFolders = ReadonlyMap<string, readonly TreeEntry[]>;

/** The folders to expand so that `file` shows under `root`: none for a file outside it, or the root itself. */
export function foldersToExpand(root: string, file: string): string[] {
  const separator = file.includes("\\") ? "\\" : "/";
  const base = root.replace(/[\\/]+$/, "");
  if (base === "" && root === "") return [];
  const prefix = base + separator;
  if (!file.startsWith(prefix) || file.length === prefix.length) return [];
  const parts = file.slice(prefix.length).split(separator).filter((part) => part !== "");
  const folders: string[] = [];
  let path = base;
  for (const part of parts.slice(0, -1)) {
    path = `${path}${separator}${part}`;
    folders.push(path);
  }
  return folders;
}

/** The search text as compared: trimmed and lower-cased; empty means no filter. */
export const searchKey = (text: string): string => text.trim().toLocaleLowerCase();

/**
 * The paths a search shows: entries whose name holds the text, and folders with such an
 * entry somewhere below them among the loaded folders. Each folder is looked at once.
 */
export function searchMatches(loaded: LoadedFolders, root: string, text: string): Set<string> {
  const key = searchKey(text);
  const shown = new Set<string>();
  if (key === "") return shown;
  const verdict = new Map<string, boolean>();
  const visit = (folder: string): boolean => {
    const known = verdict.get(folder);
    if (known !== undefined) return known;
    verdict.set(folder, false);
    let any = false;
    for (const entry of loaded.get(folder) ?? []) {
      const below = entry.is_dir ? visit(entry.path) : false;
      if (below || entry.name.toLocaleLowerCase().includes(key)) {
        shown.add(entry.path);
        any = true;
      }
    }
    verdict.set(folder, any);
    return any;
  };
  visit(root);
  return shown;
}

/** One line of the tree as drawn: an entry, or the note of a folder still being listed. */
export type TreeRow =
  | { kind: "entry"; entry: TreeEntry; depth: number; open: boolean; position: number; siblings: number; parent: number | null }
  | { kind: "loading"; folder: string; depth: number };

export interface TreeShape {
  root: string;
  loaded: LoadedFolders;
  expanded: ReadonlySet<string>;
  loading: ReadonlySet<string>;
  /** While set, only these paths show and every shown folder is open. */
  matches: ReadonlySet<string> | null;
}

/**
 * The lines of the tree from the top, each entry with its depth (0 under the root), its place
 * among the shown entries of its folder (from 1), their number, and the line of its folder.
 */
export function treeRows({ root, loaded, expanded, loading, matches }: TreeShape): TreeRow[] {
  const rows: TreeRow[] = [];
  const seen = new Set<string>();
  const walk = (folder: string, depth: number, parent: number | null) => {
    const entries = loaded.get(folder);
    if (!entries) {
      if (loading.has(folder)) rows.push({ kind: "loading", folder, depth });
      return;
    }
    if (seen.has(folder)) return;
    seen.add(folder);
    const shown = matches ? entries.filter((entry) => matches.has(entry.path)) : entries;
    shown.forEach((entry, place) => {
      const open = entry.is_dir && (matches !== null || expanded.has(entry.path));
      const line = rows.length;
      rows.push({ kind: "entry", entry, depth, open, position: place + 1, siblings: shown.length, parent });
      if (open) walk(entry.path, depth + 1, line);
    });
  };
  walk(root, 0, null);
  return rows;
}

/** What a key pressed on an entry's line does: open it (a file) or toggle it (a folder), move the focus to a line, or nothing. */
export type TreeKeyAction = { act: "activate" } | { act: "toggle" } | { act: "focus"; line: number } | { act: "none" };

/**
 * The tree's keys on line `at`: Enter and Space activate; up and down step over the entries;
 * Home and End go to the first and the last entry; right opens a closed folder or steps into an
 * open one; left closes an open folder (not while searching, where all are open) or goes to
 * the entry's folder. Null for other keys.
 */
export function treeKeyAction(rows: readonly TreeRow[], at: number, key: string, searching: boolean): TreeKeyAction | null {
  const row = rows[at];
  if (row?.kind !== "entry") return null;
  const entryFrom = (from: number, by: 1 | -1) => {
    for (let line = from + by; line >= 0 && line < rows.length; line += by) if (rows[line]?.kind === "entry") return line;
    return -1;
  };
  const focus = (line: number): TreeKeyAction => (line >= 0 ? { act: "focus", line } : { act: "none" });
  switch (key) {
    case "Enter":
    case " ":
      return { act: "activate" };
    case "ArrowDown":
      return focus(entryFrom(at, 1));
    case "ArrowUp":
      return focus(entryFrom(at, -1));
    case "Home":
      return focus(entryFrom(-1, 1));
    case "End":
      return focus(entryFrom(rows.length, -1));
    case "ArrowRight":
      if (row.entry.is_dir && !row.open) return { act: "toggle" };
      return row.open && rows[at + 1]?.kind === "entry" ? focus(at + 1) : { act: "none" };
    case "ArrowLeft":
      if (row.open && !searching) return { act: "toggle" };
      return focus(row.parent ?? -1);
    default:
      return null;
  }
}
