// Which files open in a tab of the file panel and how.

export type FileType = "markdown" | "html" | "infographic" | "video" | "audio" | "image" | "pdf" | "code" | "text";

export interface FileTypeInfo {
  label: string;
  type: FileType;
}

const TABLE: ReadonlyArray<readonly [FileType, Record<string, string>]> = [
  ["markdown", { md: "Markdown", markdown: "Markdown" }],
  ["html", { html: "HTML", htm: "HTML" }],
  ["infographic", { infographic: "Infographic" }],
  ["video", { mp4: "Video", webm: "Video", mov: "Video" }],
  ["audio", { mp3: "Audio", wav: "Audio", ogg: "Audio", flac: "Audio", m4a: "Audio", aac: "Audio" }],
  ["image", { png: "图片", jpg: "图片", jpeg: "图片", gif: "图片", webp: "图片", svg: "图片" }],
  ["pdf", { pdf: "PDF" }],
  [
    "code",
    {
      py: "Python",
      js: "JavaScript",
      ts: "TypeScript",
      tsx: "TSX",
      jsx: "JSX",
      json: "JSON",
      csv: "CSV",
      sh: "Shell",
      yaml: "YAML",
      yml: "YAML",
      toml: "TOML",
      rs: "Rust",
      go: "Go",
      c: "C",
      cpp: "C++",
      h: "Header",
      hpp: "Header",
      java: "Java",
      kt: "Kotlin",
      css: "CSS",
      scss: "SCSS",
      sql: "SQL",
      ini: "INI",
      bat: "Batch",
      ps1: "PowerShell",
      lua: "Lua",
      php: "PHP",
      rb: "Ruby",
      pl: "Perl",
    },
  ],
  ["text", { txt: "文本", log: "Log", conf: "Config" }],
];

const BY_EXTENSION = new Map<string, FileTypeInfo>(
  TABLE.flatMap(([type, labels]) => Object.entries(labels).map(([ext, label]) => [ext, { label, type }] as const)),
);

const UNOPENABLE = new Set(
  "exe dll so dylib bin zip tar gz rar 7z db sqlite sqlite3 woff woff2 ttf eot ico docx xlsx pptx class o a out".split(" "),
);

/** The text after the last "." of the whole path (the whole path without one), lower-cased. */
export function fileExtension(path: string): string {
  return path.slice(path.lastIndexOf(".") + 1).toLowerCase();
}

/** How a file opens, or null when it cannot be opened in a tab. */
export function fileTypeOf(path: string): FileTypeInfo | null {
  const ext = fileExtension(path);
  if (ext === "" || UNOPENABLE.has(ext)) return null;
  return BY_EXTENSION.get(ext) ?? { label: "文件", type: "text" };
}

/** The text after the last "/" or "\", or the whole path when that is empty. */
export function baseName(path: string): string {
  const name = path.slice(Math.max(path.lastIndexOf("/"), path.lastIndexOf("\\")) + 1);
  return name === "" ? path : name;
}

export function formatSize(bytes: number): string {
  if (bytes < 1024) return `${bytes} B`;
  if (bytes < 1024 * 1024) return `${(bytes / 1024).toFixed(1)} KB`;
  return `${(bytes / (1024 * 1024)).toFixed(1)} MB`;
}
