// Highlighted HTML of a viewer's text. The highlighter knows its common languages only (see
// the shared highlightedHtml for what is left plain). The last few results are kept for the
// same text.

import type { HLJSApi } from "highlight.js";
import { highlightedHtml } from "../shared/highlightedHtml";
import { LruMap } from "./lruMap";

export { escapeHtml, HIGHLIGHT_MAX_CHARS, highlightedHtml } from "../shared/highlightedHtml";
export const HIGHLIGHT_CACHE_ENTRIES = 8;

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
