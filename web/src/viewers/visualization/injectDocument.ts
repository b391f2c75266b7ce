// A streamed visualization document made ready for its frame: the content policy, the
// theme's style and the bridge, each once.

import { BRIDGE_SOURCE } from "./bridgeScript";
import { documentPolicy } from "./documentPolicy";
import { visualizationStyle, type PageStyle, type VisualizationTheme } from "./visualizationTheme";

export const THEME_STYLE_ID = "korvel-inline-visualization-theme";
export const BRIDGE_ID = "korvel-inline-visualization-bridge";

// The agent writes the document, so it is read in one pass: a pattern tried from every "<" of a
// long run of unclosed tags takes time growing with the square of its length.

/** Each opening tag `<name …>` of `html`, from its "<" to after its ">", as the first ">" ends it. */
function* openingTags(html: string, name: string): Generator<{ start: number; end: number }> {
  const opening = new RegExp(`<${name}\\b`, "gi");
  let close = -1;
  for (let found = opening.exec(html); found; found = opening.exec(html)) {
    if (close < found.index) close = html.indexOf(">", found.index);
    if (close === -1) return;
    yield { start: found.index, end: close + 1 };
  }
}

/** `html` without the elements `<tag … id="id" …>…</tag>`, as a copy of ours in the document would be. */
function withoutElement(html: string, tag: string, id: string): string {
  const hasId = new RegExp(`\\bid\\s*=\\s*["']?${id}`, "i");
  const closing = new RegExp(`</${tag}\\s*>`, "gi");
  let out = "";
  let at = 0;
  // Tags left open up to one ">" share their end; the first of them holds all the others.
  let testedTo = -1;
  for (const { start, end } of openingTags(html, tag)) {
    if (start < at || end === testedTo) continue;
    testedTo = end;
    if (!hasId.test(html.slice(start, end))) continue;
    closing.lastIndex = end;
    const close = closing.exec(html);
    if (!close) break;
    out += html.slice(at, start);
    at = close.index + close[0].length;
  }
  return out + html.slice(at);
}

const insertAt = (html: string, index: number, insert: string) => html.slice(0, index) + insert + html.slice(index);

const escapeAttribute = (text: string) => text.replace(/&/g, "&amp;").replace(/"/g, "&quot;");

export function injectVisualization(html: string, theme: VisualizationTheme, page: PageStyle, scriptOrigins?: readonly string[]): string {
  const policy = `<meta http-equiv="Content-Security-Policy" content="${escapeAttribute(documentPolicy(scriptOrigins))}">`;
  const style = `<style id="${THEME_STYLE_ID}">${visualizationStyle(theme, page).replace(/<\//g, "<\\/")}</style>`;
  const bridge = `<script id="${BRIDGE_ID}">${BRIDGE_SOURCE}</script>`;

  const clean = withoutElement(withoutElement(html, "style", THEME_STYLE_ID), "script", BRIDGE_ID);
  const headEnd = clean.search(/<\/head\s*>/i);
  const themed = insertAt(clean, Math.max(0, headEnd), style);
  // The policy covers only what comes after it, so it opens the head (scripts in the head included).
  const headStart = openingTags(themed, "head").next().value;
  const policyAt = headStart && headEnd !== -1 ? headStart.end : Math.max(0, headEnd);
  const guarded = insertAt(themed, policyAt, policy);
  const bodyEnd = [...guarded.matchAll(/<\/body\s*>/gi)].pop()?.index;
  return insertAt(guarded, bodyEnd ?? guarded.length, bridge);
}
