// A streamed visualization document made ready for its frame: the content policy, the
// theme's style and the bridge, each once.

import { BRIDGE_SOURCE } from "./bridgeScript";
import { documentPolicy } from "./documentPolicy";
import { visualizationStyle, type PageStyle, type VisualizationTheme } from "./visualizationTheme";

export const THEME_STYLE_ID = "korvel-inline-visualization-theme";
export const BRIDGE_ID = "korvel-inline-visualization-bridge";

const injected = (tag: string, id: string) => new RegExp(`<${tag}\\b[^>]*\\bid\\s*=\\s*["']?${id}["']?[^>]*>[\\s\\S]*?</${tag}\\s*>`, "gi");

const insertAt = (html: string, index: number, insert: string) => html.slice(0, index) + insert + html.slice(index);

const escapeAttribute = (text: string) => text.replace(/&/g, "&amp;").replace(/"/g, "&quot;");

export function injectVisualization(html: string, theme: VisualizationTheme, page: PageStyle, scriptOrigins?: readonly string[]): string {
  const policy = `<meta http-equiv="Content-Security-Policy" content="${escapeAttribute(documentPolicy(scriptOrigins))}">`;
  const style = `<style id="${THEME_STYLE_ID}">${visualizationStyle(theme, page).replace(/<\//g, "<\\/")}</style>`;
  const bridge = `<script id="${BRIDGE_ID}">${BRIDGE_SOURCE}</script>`;

  const clean = html.replace(injected("style", THEME_STYLE_ID), "").replace(injected("script", BRIDGE_ID), "");
  const headEnd = clean.search(/<\/head\s*>/i);
  const themed = insertAt(clean, Math.max(0, headEnd), style);
  // The policy covers only what comes after it, so it opens the head (scripts in the head included).
  const headStart = /<head\b[^>]*>/i.exec(themed);
  const policyAt = headStart && headEnd !== -1 ? headStart.index + headStart[0].length : Math.max(0, headEnd);
  const guarded = insertAt(themed, policyAt, policy);
  const bodyEnd = [...guarded.matchAll(/<\/body\s*>/gi)].pop()?.index;
  return insertAt(guarded, bodyEnd ?? guarded.length, bridge);
}
