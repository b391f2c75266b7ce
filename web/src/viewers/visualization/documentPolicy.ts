// The content policy of a streamed visualization document: inline scripts and styles, the
// script origins below, pictures and media from data, blob and https addresses, and no
// connections, frames, plugins, base address or form posts.

/** Where a visualization may load scripts from (chart and drawing libraries). */
export const VISUALIZATION_SCRIPT_ORIGINS: readonly string[] = [
  "https://cdn.jsdelivr.net",
  "https://unpkg.com",
  "https://cdnjs.cloudflare.com",
  "https://cdn.plot.ly",
];

export function documentPolicy(scriptOrigins: readonly string[] = VISUALIZATION_SCRIPT_ORIGINS): string {
  return [
    "default-src 'none'",
    ["script-src 'unsafe-inline'", ...scriptOrigins].join(" "),
    "style-src 'unsafe-inline'",
    "font-src data:",
    "img-src data: blob: https:",
    "media-src data: blob: https:",
    "connect-src 'none'",
    "frame-src 'none'",
    "object-src 'none'",
    "base-uri 'none'",
    "form-action 'none'",
  ].join("; ");
}
