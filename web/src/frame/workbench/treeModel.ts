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
