// The content policy of a streamed visualization document: inline scripts and styles, the
// script origins below, pictures and media from data, blob and https addresses, and no
// connections, frames, plugins, base address or form posts.

/** Where a visualization may load scripts from (chart and drawing libraries) unless the server setting says otherwise. */
export const VISUALIZATION_SCRIPT_ORIGINS: readonly string[] = [
  "https://cdn.jsdelivr.net",
  "https://unpkg.com",
  "https://cdnjs.cloudflare.com",
  "https://cdn.plot.ly",
];

// An origin as the policy may name it: https, a host name and an optional port, nothing else.
const HTTPS_ORIGIN = /^https:\/\/[A-Za-z0-9.-]+(?::\d{1,5})?$/;

/**
 * The script origins of a setting's text (separated by commas or spaces). Entries that are not
 * plain https origins are dropped, so that the text cannot change the rest of the policy; with
 * none left the defaults hold.
 */
export function scriptOriginsOf(text: string | undefined): readonly string[] {
  const origins = (text ?? "").split(/[\s,]+/).filter((entry) => HTTPS_ORIGIN.test(entry));
  return origins.length > 0 ? origins : VISUALIZATION_SCRIPT_ORIGINS;
}

let configuredOrigins: readonly string[] = VISUALIZATION_SCRIPT_ORIGINS;

/** Takes the server setting VISUALIZATION_SCRIPT_ORIGINS, read at start-up. */
export function setVisualizationScriptOrigins(text: string | undefined): void {
  configuredOrigins = scriptOriginsOf(text);
}

export function documentPolicy(scriptOrigins: readonly string[] = configuredOrigins): string {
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
