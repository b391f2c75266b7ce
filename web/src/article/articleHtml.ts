// The article as it goes to the clipboard: the rendered container without the
// elements marked "data-no-copy", wrapped in one section with fixed declarations.

import { articleFontStack } from "./articleThemes";

/** The font list with single quotes, so that it fits inside a double-quoted attribute. */
const WRAPPER_FONTS = articleFontStack.replaceAll('"', "'");

function wrapperStyle(background: string): string {
  return [
    "max-width: 100%",
    "box-sizing: border-box",
    "margin: 0 auto",
    "padding: 20px 16px",
    `font-family: ${WRAPPER_FONTS}`,
    "font-size: 15px",
    "line-height: 1.85",
    "color: #3a3a3a",
    "word-wrap: break-word",
    `background-color: ${background}`,
  ].join("; ");
}

/** A copy of the container without the parts that never reach the clipboard. */
export function cleanArticleClone(container: HTMLElement): HTMLElement {
  const clone = container.cloneNode(true) as HTMLElement;
  clone.querySelectorAll("[data-no-copy]").forEach((element) => element.remove());
  return clone;
}

/** The copied HTML, or "" while nothing is rendered. */
export function buildArticleHtml(container: HTMLElement | null, background: string): string {
  if (!container) return "";
  return `<section style="${wrapperStyle(background)};">${cleanArticleClone(container).innerHTML}</section>`;
}
