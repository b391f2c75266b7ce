// Highlighting a piece of an answer's code to markup, with the languages and class names the
// answer renderer's own highlighter uses.

import hljs from "highlight.js/lib/common";
import { escapeHtml, highlightedHtml } from "../highlightedHtml";

/** The code as markup: highlighted spans in a known language, else the escaped text. */
export const highlightHtml = (code: string, language: string | null): string =>
  language === null ? escapeHtml(code) : highlightedHtml(hljs, code, language);
