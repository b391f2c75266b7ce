// Which files can be attached, by the extension of their name or their type.

const DOCUMENT_EXTENSIONS = [
  "doc", "docx", "docm", "odt", "rtf", "epub", "pdf", "ppt", "pps", "pot", "pptx", "pptm", "ppsx", "ppsm", "odp",
  "xls", "xlsx", "xlsm", "xlsb", "ods", "csv",
];

const TEXT_EXTENSIONS = [
  "txt", "md", "markdown", "mdx", "rst", "adoc", "json", "jsonl", "yaml", "yml", "toml", "xml", "html", "htm", "svg",
  "css", "scss", "sass", "less", "js", "jsx", "mjs", "cjs", "ts", "tsx", "vue", "svelte", "py", "pyi", "java", "kt",
  "kts", "c", "h", "cc", "cpp", "hpp", "cs", "go", "rs", "rb", "php", "swift", "dart", "lua", "r", "sh", "bash", "zsh",
  "fish", "ps1", "bat", "cmd", "sql", "graphql", "gql", "proto", "tex", "ini", "cfg", "conf", "properties", "env",
  "log", "gitignore",
];

const DOCUMENTS: ReadonlySet<string> = new Set(DOCUMENT_EXTENSIONS);
const TEXTS: ReadonlySet<string> = new Set(TEXT_EXTENSIONS);

export type FileClass = "image" | "document" | "text" | "unsupported";

/** The lower-cased extension of the last path segment without its dot; "" for a name without one. */
export function extensionOf(name: string): string {
  const last = name.split(/[\\/]/).at(-1) ?? "";
  const dot = last.lastIndexOf(".");
  return dot < 0 ? "" : last.slice(dot + 1).toLowerCase();
}

export function classifyFile(file: { name: string; type: string }): FileClass {
  if (file.type.startsWith("image/")) return "image";
  const extension = extensionOf(file.name);
  if (DOCUMENTS.has(extension)) return "document";
  if (TEXTS.has(extension)) return "text";
  return "unsupported";
}

/** The file chooser's accept list: images and every document and text extension. */
export const ACCEPTED_FILES = ["image/*", ...DOCUMENT_EXTENSIONS, ...TEXT_EXTENSIONS].map((entry) =>
  entry.includes("/") ? entry : `.${entry}`,
).join(",");
