// Highlighted HTML of a viewer's text. The highlighter knows its common languages only;
// any other language, a text too long to highlight and any highlighting error give the
// escaped plain text. The last few results are kept for the same text.

import type { HLJSApi } from "highlight.js";
import { LruMap } from "./lruMap";

export const HIGHLIGHT_MAX_CHARS = 180_000;
export const HIGHLIGHT_CACHE_ENTRIES = 8;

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

interface Highlighted {
  text: string;
  html: string;
}

export function createHighlightCache() {
  const results = new LruMap<string, Highlighted>(HIGHLIGHT_CACHE_ENTRIES);
  return (highlighter: HLJSApi, key: { path: string; revision: number; language: string }, text: string): string => {
    const id = `${key.revision}\n${key.language}\n${key.path}`;
    const held = results.get(id);
    if (held?.text === text) return held.html;
    const html = highlightedHtml(highlighter, text, key.language);
    results.set(id, { text, html });
    return html;
  };
}

/** The highlighter with its common languages, loaded on first use. */
export const loadHighlighter = (): Promise<HLJSApi> => import("highlight.js/lib/common").then((module) => module.default);
