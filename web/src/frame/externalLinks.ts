// Links to the outside world open in the system browser instead of the web view.
import { openUrl } from "../shell/shell";
import { getApiBase } from "../api/apiBase";
import { isInShell } from "../shell/platform";

/** Opens an address in the system browser (a new tab outside the shell). */
export async function openExternal(address: string): Promise<void> {
  if (!isInShell()) {
    window.open(address, "_blank", "noopener,noreferrer");
    return;
  }
  try {
    await openUrl(address);
  } catch (error) {
    console.error("打开外部链接失败：", error);
  }
}

/**
 * The address a link should open outside, or null when it stays in the web view: links that are
 * not http(s), cannot be parsed, lead to the local server or to this machine.
 */
export function externalLinkTarget(href: string | null, apiBase: string): string | null {
  if (href === null || !/^https?:\/\//i.test(href)) return null;
  let url: URL;
  try {
    url = new URL(href);
  } catch {
    return null;
  }
  if (apiBase !== "" && href.startsWith(apiBase)) return null;
  if (url.hostname === "127.0.0.1" || url.hostname === "localhost") return null;
  return href;
}

function onDocumentClick(event: MouseEvent): void {
  if (event.defaultPrevented || event.button !== 0 || event.metaKey || event.ctrlKey || event.altKey) return;
  const link = event.target instanceof Element ? event.target.closest("a") : null;
  const target = externalLinkTarget(link?.getAttribute("href") ?? null, getApiBase());
  if (target === null) return;
  event.preventDefault();
  void openExternal(target);
}

/** Sends plain clicks on outside links to the system browser (inside the shell); returns the removal. */
export function installExternalLinkHandler(): () => void {
  if (!isInShell()) return () => {};
  document.addEventListener("click", onDocumentClick);
  return () => document.removeEventListener("click", onDocumentClick);
}
