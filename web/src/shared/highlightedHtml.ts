// Highlighted HTML of a piece of code. Any language the highlighter does not know, a text too
// long to highlight and any highlighting error give the escaped plain text.

import type { HLJSApi } from "highlight.js";

export const HIGHLIGHT_MAX_CHARS = 180_000;

export function escapeHtml(text: string): string {
  return text.replace(/[&<>"']/g, (char) => `&#${char.charCodeAt(0)};`);
}

export function highlightedHtml(highlighter: HLJSApi, text: string, language: string): string {
  if (text.length > HIGHLIGHT_MAX_CHARS || language === "plaintext" || !highlighter.getLanguage(language)) return escapeHtml(text);
  try {
    return highlighter.highlight(text, { language, ignoreIllegals: true }).value;
  } catch {
    return escapeHtml(text);
  }
}
