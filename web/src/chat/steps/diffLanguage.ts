// Which language colours a diff, and how its badge names it.

import { baseName } from "./argValues";

const BY_EXTENSION: Readonly<Record<string, string>> = {
  ts: "typescript",
  tsx: "tsx",
  js: "javascript",
  jsx: "jsx",
  py: "python",
  rs: "rust",
  go: "go",
  md: "markdown",
  json: "json",
  css: "css",
  html: "html",
  yml: "yaml",
  yaml: "yaml",
};

/** The colouring language of a file, "text" when it is none of the known ones. */
export function diffLanguageOf(path: string): string {
  const name = baseName(path);
  const dot = name.lastIndexOf(".");
  return (dot > 0 && BY_EXTENSION[name.slice(dot + 1).toLowerCase()]) || "text";
}

const BADGES: Readonly<Record<string, string>> = {
  typescript: "TypeScript",
  javascript: "JavaScript",
  python: "Python",
  tsx: "TSX",
  jsx: "JSX",
  json: "JSON",
  bash: "Bash",
  shell: "Shell",
  css: "CSS",
  html: "HTML",
  markdown: "Markdown",
  sql: "SQL",
  yaml: "YAML",
  go: "Go",
  rust: "Rust",
  text: "Plain Text",
};

export function languageBadge(language: string): string {
  return BADGES[language.toLowerCase()] ?? language.toUpperCase();
}
