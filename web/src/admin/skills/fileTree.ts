// A skill's folder as the detail answer lists it (flat), and the tree the dialog draws from it.

import { isRecord, textOf } from "../recordFields";

export interface SkillFile {
  name: string;
  path: string;
  rel_path: string;
  is_dir: boolean;
}

export interface TreeNode {
  name: string;
  /** The entry's path; a folder only named on the way to a file has none. */
  path: string;
  file?: SkillFile;
  children: TreeNode[];
}

export function readSkillFiles(answer: unknown): SkillFile[] {
  const files = isRecord(answer) ? answer.files : undefined;
  if (!Array.isArray(files)) return [];
  return files.filter(isRecord).map((entry) => ({
    name: textOf(entry.name),
    path: textOf(entry.path),
    rel_path: textOf(entry.rel_path),
    is_dir: entry.is_dir === true,
  }));
}

/** The path inside the skill folder, else the entry's name. */
export const relPathOf = (file: SkillFile) => file.rel_path || file.name;

function sortLevel(nodes: TreeNode[]): void {
  nodes.sort((a, b) => Number(Boolean(a.file)) - Number(Boolean(b.file)) || a.name.localeCompare(b.name));
  for (const node of nodes) sortLevel(node.children);
}

/** Every folder on the way becomes one node; each level: folders first, then by name. */
export function buildTree(files: readonly SkillFile[]): TreeNode[] {
  const root: TreeNode = { name: "", path: "", children: [] };
  const folders = new Map<string, TreeNode>([["", root]]);
  const folderNode = (parts: string[]): TreeNode => {
    const key = parts.join("/");
    const known = folders.get(key);
    if (known) return known;
    const parent = folderNode(parts.slice(0, -1));
    const node: TreeNode = { name: parts.at(-1) ?? key, path: "", children: [] };
    parent.children.push(node);
    folders.set(key, node);
    return node;
  };
  for (const file of files) {
    const parts = relPathOf(file).split("/").filter(Boolean);
    if (file.is_dir) {
      folderNode(parts).path = file.path;
    } else {
      folderNode(parts.slice(0, -1)).children.push({ name: parts.at(-1) ?? file.name, path: file.path, file, children: [] });
    }
  }
  sortLevel(root.children);
  return root.children;
}

/** The first file named "skill.md" in any case, else the first file. */
export function preselectedFile(files: readonly SkillFile[]): SkillFile | undefined {
  const plain = files.filter((file) => !file.is_dir);
  return plain.find((file) => file.name.toLowerCase() === "skill.md") ?? plain[0];
}
