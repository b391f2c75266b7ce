// The contents of the stand-in's files, in memory: the seeded tree's files start with a
// short text of their own, and writes replace or add files until the next reset.

import { HOME, treeFiles } from "./files-tree";
import { isStorablePath } from "./file-names";
import type { Reset } from "./reset";

function seedText(path: string): string {
  const name = path.slice(path.lastIndexOf("/") + 1);
  if (name.endsWith(".md")) return `# ${name.replace(/\.md$/, "")}\n\n示例文件的内容。\n`;
  if (name === "package.json") return `${JSON.stringify({ name: "demo", version: "1.0.0" }, null, 2)}\n`;
  if (name.startsWith(".")) return "API_KEY=sk-demo\n";
  return `// ${name}\n`;
}

export class FileStore {
  private files = new Map<string, Buffer>();

  constructor() {
    this.reset();
  }

  readonly reset: Reset = () => {
    this.files = new Map(treeFiles().map((path) => [path, Buffer.from(seedText(path), "utf8")]));
  };

  /** Every file's path, the seeded ones first. */
  paths(): string[] {
    return [...this.files.keys()];
  }

  read(path: string): Buffer | undefined {
    return this.files.get(path);
  }

  /** Keeps a file the server itself writes (a Work project's spec, say), wherever it lies. */
  put(path: string, text: string): void {
    this.files.set(path, Buffer.from(text, "utf8"));
  }

  /** Writes a file below the home folder or a workspace; false for any other place. */
  write(path: string, bytes: Buffer): boolean {
    if (!isWritable(path)) return false;
    this.files.set(path, bytes);
    return true;
  }
}

const WRITABLE_ROOTS = [`${HOME}/`, "/workspace/"];

function isWritable(path: string): boolean {
  const root = WRITABLE_ROOTS.find((root) => path.startsWith(root));
  return root !== undefined && isStorablePath(path.slice(root.length), root);
}
