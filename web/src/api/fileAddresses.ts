// Addresses of files on the server's machine for elements that load them
// themselves (images, media, frames, downloads).

import { resolveApiUrl } from "./apiBase";

/** The file's bytes as the server serves them (images, media, downloads, text fetches). */
export function fileContentUrl(path: string): string {
  return resolveApiUrl(`/api/files?path=${encodeURIComponent(path)}`);
}

/** The file under "/api/raw/", so that relative links of an HTML document reach its neighbours. */
export function rawFileUrl(path: string): string {
  const segments = path.replace(/\\/g, "/").replace(/^\//, "").split("/").map(encodeURIComponent);
  return resolveApiUrl(`/api/raw/${segments.join("/")}`);
}
