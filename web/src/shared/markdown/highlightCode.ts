// Highlighting a piece of code to markup, with the languages and class names the answer
// renderer's own highlighter uses; a language it does not know gives the plain text.

import hljs from "highlight.js/lib/common";

const ESCAPES: Record<string, string> = { "&": "&amp;", "<": "&lt;", ">": "&gt;", '"': "&quot;", "'": "&#x27;" };

export const escapeHtml = (text: string): string => text.replace(/[&<>"']/g, (character) => ESCAPES[character]!);

/** The code as markup: highlighted spans in a known language, else the escaped text. */
export function highlightHtml(code: string, language: string | null): string {
  if (language === null || !hljs.getLanguage(language)) return escapeHtml(code);
  return hljs.highlight(code, { language, ignoreIllegals: true }).value;
}
