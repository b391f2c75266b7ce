// The kind of icon a file's name earns, by its extension.

import { extensionOf } from "./attachmentFiles";

export type FileIconKind = "spreadsheet" | "presentation" | "book" | "data" | "config" | "code" | "text";

const KINDS: [FileIconKind, string[]][] = [
  ["spreadsheet", ["csv", "xls", "xlsx", "xlsm", "xlsb", "ods"]],
  ["presentation", ["ppt", "pptm", "pptx", "pps", "ppsm", "ppsx", "pot", "odp"]],
  ["book", ["epub"]],
  ["data", ["json", "jsonl", "yaml", "yml", "toml", "xml", "graphql", "gql"]],
  ["config", ["ini", "cfg", "conf", "properties", "env", "gitignore"]],
  [
    "code",
    [
      "c", "cc", "cpp", "cs", "cjs", "css", "dart", "fish", "go", "h", "hpp", "html", "htm", "java", "js", "jsx", "kt",
      "kts", "less", "lua", "mjs", "php", "proto", "ps1", "py", "pyi", "r", "rb", "rs", "sass", "scss", "sh", "sql",
      "svelte", "swift", "ts", "tsx", "vue", "zsh",
    ],
  ],
];

const BY_EXTENSION: ReadonlyMap<string, FileIconKind> = new Map(
  KINDS.flatMap(([kind, extensions]) => extensions.map((extension) => [extension, kind] as const)),
);

export function fileIconKind(name: string): FileIconKind {
  return BY_EXTENSION.get(extensionOf(name)) ?? "text";
}
