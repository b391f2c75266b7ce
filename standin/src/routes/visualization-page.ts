// What an HTML document shown as an inline visualization gets from the raw-file route:
// the theme's variables and the bridge that reports the document's size and the pointer
// to the page around the frame. Copies of both that the document already holds are
// replaced, so that there is one of each.

export type Theme = "light" | "dark";

const STYLE_ID = "korvel-inline-visualization-theme";
const BRIDGE_ID = "korvel-inline-visualization-bridge";
const MIN_WIDTH = 1170;

const SANS = '"Inter", "Noto Sans SC", -apple-system, BlinkMacSystemFont, "Segoe UI", "PingFang SC", sans-serif';

const VARIABLES: Record<Theme, Record<string, string>> = {
  light: {
    "--background": "#f7f5f0",
    "--card": "#fffdf9",
    "--viz-surface": "#fffdf9",
    "--foreground": "#28241f",
    "--primary": "#28241f",
    "--muted-foreground": "#756e65",
    "--border": "#ded8ce",
    "--primary-foreground": "#fffaf5",
    "--viz-on-accent": "#fffaf5",
    "--accent": "#c45f3f",
    "--ring": "#c45f3f",
    "--viz-accent": "#c45f3f",
    "--viz-series-1": "#c45f3f",
    "--destructive": "#b94f49",
    "--viz-series-4": "#b94f49",
    "--viz-surface-raised": "#f4f0e9",
    "--viz-series-2": "#47756a",
    "--viz-series-3": "#ad8134",
  },
  dark: {
    "--background": "#151310",
    "--card": "#1c1915",
    "--viz-surface": "#1c1915",
    "--foreground": "#f1ece5",
    "--primary": "#f1ece5",
    "--muted-foreground": "#9d9388",
    "--border": "#39332c",
    "--primary-foreground": "#20150f",
    "--viz-on-accent": "#20150f",
    "--accent": "#e58a68",
    "--ring": "#e58a68",
    "--viz-accent": "#e58a68",
    "--viz-series-1": "#e58a68",
    "--destructive": "#d97972",
    "--viz-series-4": "#d97972",
    "--viz-surface-raised": "#24201b",
    "--viz-series-2": "#73a497",
    "--viz-series-3": "#d1a85b",
  },
};

function themeStyle(theme: Theme): string {
  const variables = Object.entries({ ...VARIABLES[theme], "--font-sans": SANS })
    .map(([name, value]) => `${name}: ${value};`)
    .join(" ");
  return (
    `<style id="${STYLE_ID}">:root { color-scheme: ${theme}; ${variables} } ` +
    "html, body { background: transparent; height: auto; overflow: visible; } " +
    "body > :first-child { box-sizing: border-box; height: auto; max-height: none; overflow: visible; }</style>"
  );
}

// Posts the content size whenever it changes by a pixel or more, and whether the pointer is inside.
// Snapshots are not taken here; a request for one is answered with an error.
const BRIDGE = `<script id="${BRIDGE_ID}">(function () {
  var post = function (message) { window.parent.postMessage(message, "*"); };
  var last = { width: 0, height: 0 };
  var root = function () { return (document.body && document.body.firstElementChild) || document.body || document.documentElement; };
  var measure = function () {
    var element = root(); var body = document.body || element; var box = element.getBoundingClientRect();
    var width = Math.max(1, Math.ceil(Math.max(element.scrollWidth, body.scrollWidth, box.width, ${MIN_WIDTH})));
    var height = Math.max(1, Math.ceil(Math.max(element.scrollHeight, body.scrollHeight, box.height)));
    if (Math.abs(width - last.width) < 1 && Math.abs(height - last.height) < 1) return;
    last = { width: width, height: height };
    post({ type: "korvel:inline-visualization-size", width: width, height: height });
  };
  window.addEventListener("load", measure);
  window.addEventListener("resize", measure);
  if (window.ResizeObserver) new ResizeObserver(measure).observe(root());
  requestAnimationFrame(measure);
  setTimeout(measure, 80);
  document.addEventListener("pointermove", function () { post({ type: "korvel:inline-visualization-pointer", inside: true }); });
  document.documentElement.addEventListener("pointerleave", function () { post({ type: "korvel:inline-visualization-pointer", inside: false }); });
  window.addEventListener("blur", function () { post({ type: "korvel:inline-visualization-pointer", inside: false }); });
  window.addEventListener("message", function (event) {
    var data = event.data;
    if (event.source !== window.parent || !data || data.type !== "korvel:visualization-capture") return;
    post({ type: "korvel:visualization-capture-error", requestId: data.requestId, message: "snapshots are not available" });
  });
})();</script>`;

const existing = (tag: string, id: string) => new RegExp(`<${tag}\\b[^>]*\\bid=["']?${id}["']?[^>]*>[\\s\\S]*?</${tag}\\s*>`, "gi");

const insertAt = (html: string, index: number, insert: string) => html.slice(0, index) + insert + html.slice(index);

/** The document with one theme style (before the first closing head tag) and one bridge (before the closing body tag). */
export function withVisualizationBridge(html: string, theme: Theme): string {
  const clean = html.replace(existing("style", STYLE_ID), "").replace(existing("script", BRIDGE_ID), "");
  const themed = insertAt(clean, Math.max(0, clean.search(/<\/head\s*>/i)), themeStyle(theme));
  const closingBody = [...themed.matchAll(/<\/body\s*>/gi)].pop()?.index;
  return insertAt(themed, closingBody ?? themed.length, BRIDGE);
}
