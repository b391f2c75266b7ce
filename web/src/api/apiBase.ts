// The address of the local server. Empty until the shell has told the port (and
// always empty outside the shell, where addresses stay relative to the page).

let apiBase = "";

/** Sets the base once at start-up: "http://127.0.0.1:" + port, no trailing slash. */
export function setApiBase(base: string): void {
  apiBase = base;
}

export function getApiBase(): string {
  return apiBase;
}

/**
 * An address for elements the request wrappers do not reach (images, video,
 * frames, links): a path beginning with "/" gets the API base in front.
 */
export function resolveApiUrl(address: string): string {
  return address.startsWith("/") ? apiBase + address : address;
}
