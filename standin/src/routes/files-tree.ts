// The stand-in's file system: a small fixed tree of folders and files in memory,
// with the demo project the scripted agent works in.

export const HOME = "/home/korvel";
export const DEMO_PROJECT = "/workspace/demo";

const FILES: readonly string[] = [
  `${DEMO_PROJECT}/README.md`,
  `${DEMO_PROJECT}/notes.md`,
  `${DEMO_PROJECT}/package.json`,
  `${DEMO_PROJECT}/.env`,
  `${DEMO_PROJECT}/src/App.tsx`,
  `${DEMO_PROJECT}/src/main.ts`,
  `${DEMO_PROJECT}/src/utils/format.ts`,
  `${DEMO_PROJECT}/docs/设计说明.md`,
  `${DEMO_PROJECT}/docs/报告 [终稿] "v2".md`,
  `${DEMO_PROJECT}/scripts/build.sh`,
  `${HOME}/文档/周报.md`,
  `${HOME}/projects/site/index.html`,
];

const EMPTY_FOLDERS: readonly string[] = ["/workspace/empty", `${HOME}/下载`];

export interface FsEntry {
  name: string;
  path: string;
  is_dir: boolean;
}

export interface SearchEntry {
  path: string;
  rel_path: string;
  name: string;
}

const parentOf = (path: string) => (path === "/" ? null : path.slice(0, path.lastIndexOf("/")) || "/");
const nameOf = (path: string) => path.slice(path.lastIndexOf("/") + 1);
const isHidden = (path: string) => nameOf(path).startsWith(".");

/** Every folder holding the files, with its children in order: folders first, then files. */
function buildFolders(files: readonly string[]): Map<string, FsEntry[]> {
  const folders = new Map<string, FsEntry[]>([["/", []]]);
  const addFolder = (path: string): void => {
    if (folders.has(path)) return;
    const parent = parentOf(path) ?? "/";
    addFolder(parent);
    folders.set(path, []);
    folders.get(parent)?.push({ name: nameOf(path), path, is_dir: true });
  };
  for (const folder of EMPTY_FOLDERS) addFolder(folder);
  for (const file of files) {
    const parent = parentOf(file) ?? "/";
    addFolder(parent);
    folders.get(parent)?.push({ name: nameOf(file), path: file, is_dir: false });
  }
  for (const entries of folders.values()) entries.sort((a, b) => Number(b.is_dir) - Number(a.is_dir) || a.name.localeCompare(b.name));
  return folders;
}

/** The seeded files of the tree. */
export const treeFiles = (): readonly string[] => FILES;

/** "~" and paths below it are read from the home folder; a trailing "/" is dropped. */
export function resolvePath(path: string): string {
  const expanded = path === "~" ? HOME : path.startsWith("~/") ? `${HOME}${path.slice(1)}` : path;
  return expanded.length > 1 ? expanded.replace(/\/+$/, "") : expanded;
}

export interface Listing {
  path: string;
  parent: string | null;
  entries: FsEntry[];
}

/** A folder's entries among the given files (the seeded tree by default), or null when there is no such folder. */
export function listFolder(path: string, showHidden: boolean, files: readonly string[] = FILES): Listing | null {
  const resolved = resolvePath(path);
  const entries = buildFolders(files).get(resolved);
  if (!entries) return null;
  return { path: resolved, parent: parentOf(resolved), entries: entries.filter((entry) => showHidden || !isHidden(entry.path)) };
}

/** Files below `root` whose path relative to it contains `q` (case ignored), at most `limit`. */
export function searchFiles(root: string, q: string, limit: number, files: readonly string[] = FILES): SearchEntry[] {
  const base = resolvePath(root);
  const prefix = base === "/" ? "/" : `${base}/`;
  const needle = q.toLowerCase();
  return files.filter((file) => file.startsWith(prefix) && !isHidden(file))
    .map((file) => ({ path: file, rel_path: file.slice(prefix.length), name: nameOf(file) }))
    .filter((entry) => entry.rel_path.toLowerCase().includes(needle))
    .slice(0, limit);
}
