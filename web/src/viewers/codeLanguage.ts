// The highlighting language of a file, by its extension.

import { fileExtension } from "../stores/fileTypes";

const LANGUAGES: Record<string, string> = {
  py: "python",
  js: "javascript",
  ts: "typescript",
  tsx: "typescript",
  jsx: "javascript",
  json: "json",
  csv: "plaintext",
  txt: "plaintext",
  sh: "bash",
  yaml: "yaml",
  yml: "yaml",
  toml: "ini",
  html: "xml",
  htm: "xml",
  md: "markdown",
  rs: "rust",
  go: "go",
  c: "c",
  cpp: "cpp",
  h: "c",
  hpp: "cpp",
  java: "java",
  kt: "kotlin",
  css: "css",
  scss: "scss",
  sql: "sql",
  log: "plaintext",
  ini: "ini",
  conf: "plaintext",
  bat: "dos",
  ps1: "powershell",
  lua: "lua",
  php: "php",
  rb: "ruby",
  pl: "perl",
};

export function codeLanguageOf(path: string): string {
  return LANGUAGES[fileExtension(path)] ?? "plaintext";
}
